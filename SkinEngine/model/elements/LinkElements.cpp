// What keeps objects in step: the links from one to one and from many to many, and the two-way PARAM_CONNECTION.
// None has an identifier of its own; an "id" only names its properties.

#include "SkinEngine/model/elements/ModelElement.h"
#include "datamodel/links/CaptureParamConnection.h"
#include "datamodel/links/CaptureParamLink.h"
#include "datamodel/links/CaptureParamTimeLink.h"
#include "datamodel/links/CaptureParamToStringLink.h"
#include "datamodel/links/MultipleCaptureCurveLink.h"
#include "datamodel/links/MultipleCaptureParamLink.h"
#include "datamodel/links/MultipleCaptureStringLink.h"
#include "math/FunctionsLibrary.h"
#include "math/formula/Formula.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel;
using namespace DataModel::Objects;
using Core::CCharString;

namespace {

using Attributes = CSkinModelFactory::Attributes;

template <class Link>
Link& AddLink(CSkinModelFactory& factory) {
    Link* link = nullptr;
    if constexpr (std::is_same_v<Link, CCaptureParamTimeLink>)
        link = new Link(factory.GetModel().GetTimerProvider());
    else
        link = new Link;
    factory.GetModel().AddPausable(link, true);
    return *link;
}

void ReadTriggerCondition(CBaseLink& link, const Attributes& attributes) {
    link.SetModifyOnly(IsAttributeEqual(attributes, "trigger_condition", "modify"));
}

/// The response curve, by name or as a formula, and "normalized" and "reverse".
template <class Link>
bool ReadMapping(CSkinModelFactory& factory, Link& link, const Attributes& attributes) {
    bool read = true;
    const char* formula = attributes.GetValue("formula");
    if (!formula)
        link.SetResponseCurve(ParseResponseCurve(attributes));
    else if (auto* curve = Math::CreateFunctionFromFormula(formula, GetTextOr(attributes, "variable", "x")))
        link.SetResponseCurveFunction(curve, true);
    else
        read = factory.Report().Error("Cannot create curve for link, invalid formula.");
    link.SetNormalized(IsTrue(attributes, "normalized"));
    return factory.ReadReverseAttribute(link, attributes) && read;
}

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
    bool read = ReadMapping(factory, link, attributes);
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
    Link& link = AddLink<Link>(factory);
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
    auto& connection = AddLink<CCaptureParamConnection>(factory);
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

template <class Link, class End>
void QueueEnds(CSkinModelFactory& factory, const char* ids, Link& link, void (Link::*add)(End*),
               void (Link::*remove)(End*)) {
    for (const CCharString& id : SplitIdList(ids)) {
        factory.QueueConnect<End>(
            id, [&link, add](End& end) { (link.*add)(&end); }, [&link, remove](End& end) { (link.*remove)(&end); });
    }
}

template <class Source, class Target>
bool ReadMultiLinkEndpoints(CSkinModelFactory& factory, TMultipleCaptureObjectLink<Source, Target>& link,
                            const Attributes& attributes) {
    using Link = TMultipleCaptureObjectLink<Source, Target>;
    ReadTriggerCondition(link, attributes);
    CCharString from;
    CCharString to;
    if (!factory.ReadLinkEnds(attributes, from, to))
        return false;
    QueueEnds(factory, from, link, &Link::AddSource, &Link::RemoveSource);
    QueueEnds(factory, to, link, &Link::AddTarget, &Link::RemoveTarget);
    return factory.ReadEnabledAttribute(link, attributes);
}

bool ParseParamMultiLink(CSkinModelFactory& factory, const Attributes& attributes) {
    auto& link = AddLink<CMultipleCaptureParamLink>(factory);
    const bool read = ReadMultiLinkEndpoints(factory, link, attributes);
    link.SetMuxFunction(GetMuxFunction(attributes.GetValue("mux_function")));
    link.EnableTriggerMin(attributes.GetValue("trigger_min") != nullptr);
    link.SetTriggerMin(GetFloatAttribute(attributes, "trigger_min", 0));
    link.EnableTriggerMax(attributes.GetValue("trigger_max") != nullptr);
    link.SetTriggerMax(GetFloatAttribute(attributes, "trigger_max", 0));
    return ReadMapping(factory, link, attributes) && read;
}

std::unique_ptr<Math::CFunctionsAggregate> CreateCurveMuxOperation(const Attributes& attributes) {
    using namespace Math::FunctionsLibrary;
    const CCharString name = attributes.GetValue("mux_function");
    if (name == "-")
        return std::make_unique<Math::TFunctionsOperation<Difference>>();
    if (name == "*")
        return std::make_unique<Math::TFunctionsOperation<Product>>();
    if (name == "/")
        return std::make_unique<Math::TFunctionsOperation<Division>>();
    return std::make_unique<Math::TFunctionsOperation<Sum>>();
}

bool ParseCurveMultiLink(CSkinModelFactory& factory, const Attributes& attributes) {
    auto& link = AddLink<CMultipleCaptureCurveLink>(factory);
    link.SetOperation(*CreateCurveMuxOperation(attributes));
    return ReadMultiLinkEndpoints(factory, link, attributes);
}

bool ParseStringMultiLink(CSkinModelFactory& factory, const Attributes& attributes) {
    auto& link = AddLink<CMultipleCaptureStringLink>(factory);
    link.SetSeparator(GetTextOr(attributes, "separator", ""));
    return ReadMultiLinkEndpoints(factory, link, attributes);
}

/// A missing end is reported, but fails only the parse pass.
template <auto ReadEnds, bool AreLists>
bool PreParseEnds(CSkinModelFactory& factory, const Attributes& attributes) {
    CCharString ends[2];
    if (!(factory.*ReadEnds)(attributes, ends[0], ends[1]))
        return true;
    for (const CCharString& end : ends) {
        if constexpr (AreLists)
            factory.ExposeIdList(end);
        else
            factory.GetReferencedNames().Expose(end);
    }
    return true;
}

constexpr auto kPreParseLink = PreParseEnds<&CSkinModelFactory::ReadLinkEnds, false>;
constexpr auto kPreParseMultiLink = PreParseEnds<&CSkinModelFactory::ReadLinkEnds, true>;

constexpr SModelElement kElements[] = {
    {"PARAM_LINK", kPreParseLink, ParseLink<CCaptureParamLink>},
    {"PARAM_TO_STRING_LINK", kPreParseLink, ParseLink<CCaptureParamToStringLink>},
    {"PARAM_ANIMATED_LINK", kPreParseLink, ParseLink<CCaptureParamTimeLink>},
    {"CURVE_LINK", kPreParseLink, ParseLink<CCaptureCurveLink>},
    {"SURFACE_LINK", kPreParseLink, ParseLink<CCaptureSurfaceLink>},
    {"STRING_LINK", kPreParseLink, ParseLink<CCaptureStringLink>},
    {"PROPERTY_LINK", kPreParseLink, ParseLink<CCaptureCustomPropertyLink>},
    {"PARAM_MULTI_LINK", kPreParseMultiLink, ParseParamMultiLink},
    {"CURVE_MULTI_LINK", kPreParseMultiLink, ParseCurveMultiLink},
    {"STRING_MULTI_LINK", kPreParseMultiLink, ParseStringMultiLink},
    {"PARAM_CONNECTION", PreParseEnds<&CSkinModelFactory::ReadConnectionEnds, false>, ParseConnection},
};

} // namespace

ModelElements GetLinkElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
