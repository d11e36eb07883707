// What keeps objects in step: the links from one to one and the two-way PARAM_CONNECTION. None has an identifier of
// its own; an "id" only names its properties.

#include "SkinEngine/model/elements/LinkElement.h"
#include "datamodel/links/CaptureParamConnection.h"
#include "datamodel/links/CaptureParamLink.h"
#include "datamodel/links/CaptureParamToStringLink.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel;
using namespace DataModel::Objects;
using Core::CCharString;

namespace {

using Attributes = CSkinModelFactory::Attributes;

void ReadMode(CRelativeParamMapping& mapping, const Attributes& attributes) {
    mapping.SetRelative(IsAttributeEqual(attributes, "mode", "diff"));
}

bool PublishMode(CSkinModelFactory& factory, CRelativeParamMapping& mapping, const Attributes& attributes) {
    return factory.PublishProperty(attributes, "mode",
                                   SPropertyDescription::Switch(mapping.IsRelative(), "normal;diff"), &mapping,
                                   &CRelativeParamMapping::IsRelative, &CRelativeParamMapping::SetRelative);
}

// The attributes of each kind of link from one to one.

bool ReadOptions(CSkinModelFactory& factory, CBaseLink& link, const Attributes& attributes) {
    return factory.ReadEnabledAttribute(link, attributes);
}

bool ReadOptions(CSkinModelFactory& factory, CCaptureParamLink& link, const Attributes& attributes) {
    ReadMode(link, attributes);
    bool read = ReadLinkMapping(factory, link, attributes);
    read &= factory.ReadEnabledAttribute(link, attributes);
    return read && PublishMode(factory, link, attributes);
}

bool ReadOptions(CSkinModelFactory& factory, CCaptureParamToStringLink& link, const Attributes& attributes) {
    factory.ReadValueFormat(link.GetConverter(), attributes);
    return factory.ReadEnabledAttribute(link, attributes);
}

bool ReadOptions(CSkinModelFactory& factory, CCaptureParamTimeLink& link, const Attributes& attributes) {
    const bool read = factory.ReadRefreshTimeAttribute(link, attributes);
    link.SetDuration(ReadGlideDuration(attributes));
    return factory.ReadEnabledAttribute(link, attributes) && read;
}

template <class Link>
bool ParseLink(CSkinModelFactory& factory, const Attributes& attributes) {
    CCharString from;
    CCharString to;
    if (!factory.ReadLinkEnds(attributes, from, to))
        return false;
    Link& link = AddModelLink<Link>(factory);
    factory.QueueConnect(from, link, &Link::SetSource);
    factory.QueueConnect(to, link, &Link::SetTarget);
    ReadTriggerCondition(link, attributes);
    return ReadOptions(factory, link, attributes);
}

bool ParseConnection(CSkinModelFactory& factory, const Attributes& attributes) {
    CCharString first;
    CCharString second;
    if (!factory.ReadConnectionEnds(attributes, first, second))
        return false;
    auto& connection = AddModelLink<CCaptureParamConnection>(factory);
    factory.QueueConnect(first, connection, &CCaptureParamConnection::SetParam1);
    factory.QueueConnect(second, connection, &CCaptureParamConnection::SetParam2);

    connection.SetResponseCurve(ParseResponseCurve(attributes));
    connection.SetConstraint(!IsAttributeEqual(attributes, "constraint", "false"));
    connection.SetNormalized(IsTrue(attributes, "normalized"));
    ReadMode(connection, attributes);
    bool read = factory.ReadReverseAttribute(connection, attributes);
    read &= factory.ReadEnabledAttribute(connection, attributes);
    return read && PublishMode(factory, connection, attributes);
}

constexpr auto kPreParseLink = PreParseLinkEnds<&CSkinModelFactory::ReadLinkEnds, false>;

constexpr SModelElement kElements[] = {
    {"PARAM_LINK", kPreParseLink, ParseLink<CCaptureParamLink>},
    {"PARAM_TO_STRING_LINK", kPreParseLink, ParseLink<CCaptureParamToStringLink>},
    {"PARAM_ANIMATED_LINK", kPreParseLink, ParseLink<CCaptureParamTimeLink>},
    {"CURVE_LINK", kPreParseLink, ParseLink<CCaptureCurveLink>},
    {"SURFACE_LINK", kPreParseLink, ParseLink<CCaptureSurfaceLink>},
    {"STRING_LINK", kPreParseLink, ParseLink<CCaptureStringLink>},
    {"PROPERTY_LINK", kPreParseLink, ParseLink<CCaptureCustomPropertyLink>},
    {"PARAM_CONNECTION", PreParseLinkEnds<&CSkinModelFactory::ReadConnectionEnds, false>, ParseConnection},
};

} // namespace

ModelElements GetLinkElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
