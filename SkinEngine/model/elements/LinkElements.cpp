// What keeps numbers in step: the links from one number to one and the two-way PARAM_CONNECTION. None has an
// identifier of its own; an "id" only names its properties.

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

// Only "diff" makes the mapping relative; a missing or different mode makes it normal.
void ReadMode(CRelativeParamMapping& mapping, const Attributes& attributes) {
    mapping.SetRelative(IsAttributeEqual(attributes, "mode", "diff"));
}

// Call this after ReadMode: the switch takes its initial value from the mapping. The property then
// works on the mapping itself through the pointer and the two members, so the mapping must outlive
// it.
bool PublishMode(CSkinModelFactory& factory, CRelativeParamMapping& mapping, const Attributes& attributes) {
    return factory.PublishProperty(attributes, "mode",
                                   SPropertyDescription::Switch(mapping.IsRelative(), "normal;diff"), &mapping,
                                   &CRelativeParamMapping::IsRelative, &CRelativeParamMapping::SetRelative);
}

// The attributes of each kind of link from one number.

bool ReadParamLinkOptions(CSkinModelFactory& factory, CCaptureParamLink& link, const Attributes& attributes) {
    ReadMode(link, attributes);
    bool read = ReadLinkMapping(factory, link, attributes);
    // The operator &= does not short-circuit, so "enabled" is read even when the mapping failed
    // and both errors can be logged. The && below does, so the mode is published only if
    // everything before it was read.
    read &= factory.ReadEnabledAttribute(link, attributes);
    return read && PublishMode(factory, link, attributes);
}

bool ReadToStringOptions(CSkinModelFactory& factory, CCaptureParamToStringLink& link, const Attributes& attributes) {
    factory.ReadValueFormat(link.GetConverter(), attributes);
    return factory.ReadEnabledAttribute(link, attributes);
}

bool ReadAnimatedOptions(CSkinModelFactory& factory, CCaptureParamTimeLink& link, const Attributes& attributes) {
    const bool read = factory.ReadRefreshTimeAttribute(link, attributes);
    link.SetDuration(ReadGlideDuration(attributes));
    // The call stands left of && so that it runs even when the refresh time could not be read;
    // with the operands swapped, a false `read` would skip it.
    return factory.ReadEnabledAttribute(link, attributes) && read;
}

// PARAM_CONNECTION cannot use ParseLinkElement, as its ends come from ReadConnectionEnds and go to
// SetParam1 and SetParam2. They are read before the connection is made, so a missing end adds
// nothing to the model.
bool ParseConnection(CSkinModelFactory& factory, const Attributes& attributes) {
    CCharString first;
    CCharString second;
    if (!factory.ReadConnectionEnds(attributes, first, second))
        return false;
    auto& connection = AddModelLink<CCaptureParamConnection>(factory);
    factory.QueueConnect(first, connection, &CCaptureParamConnection::SetParam1);
    factory.QueueConnect(second, connection, &CCaptureParamConnection::SetParam2);

    // The curve is given by name only here; unlike ReadLinkMapping, this reads no "formula".
    connection.SetResponseCurve(ParseResponseCurve(attributes));
    // The constraint is on unless the attribute is "false", so a missing one leaves it on.
    // "normalized" works the other way and is off unless it is "true".
    connection.SetConstraint(!IsAttributeEqual(attributes, "constraint", "false"));
    connection.SetNormalized(IsTrue(attributes, "normalized"));
    ReadMode(connection, attributes);
    bool read = factory.ReadReverseAttribute(connection, attributes);
    read &= factory.ReadEnabledAttribute(connection, attributes);
    return read && PublishMode(factory, connection, attributes);
}

// `false` means that each end is one identifier, noted whole and not split at ";". An element's
// pre-parse must read its ends with the same factory member as its parse, or the objects it
// connects to might not be noted as referenced and so not be created. That is why PARAM_CONNECTION
// has an instance of its own.
constexpr auto kPreParseLink = PreParseLinkEnds<&CSkinModelFactory::ReadLinkEnds, false>;

constexpr SModelElement kElements[] = {
    {"PARAM_LINK", kPreParseLink, ParseLinkElement<CCaptureParamLink, ReadParamLinkOptions>},
    {"PARAM_TO_STRING_LINK", kPreParseLink, ParseLinkElement<CCaptureParamToStringLink, ReadToStringOptions>},
    {"PARAM_ANIMATED_LINK", kPreParseLink, ParseLinkElement<CCaptureParamTimeLink, ReadAnimatedOptions>},
    {"PARAM_CONNECTION", PreParseLinkEnds<&CSkinModelFactory::ReadConnectionEnds, false>, ParseConnection},
};

} // namespace

ModelElements GetLinkElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
