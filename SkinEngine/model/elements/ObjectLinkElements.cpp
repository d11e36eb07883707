// What keeps other objects in step: CURVE_LINK, SURFACE_LINK, STRING_LINK and PROPERTY_LINK, each from one to one.
// None has an identifier of its own.

#include "SkinEngine/model/elements/LinkElement.h"
#include "datamodel/links/CaptureObjectLink.h"

namespace Quarx::AppEngine {

using namespace DataModel;
using namespace DataModel::Objects;

namespace {

bool ReadObjectLinkOptions(CSkinModelFactory& factory, CBaseLink& link,
                           const CSkinModelFactory::Attributes& attributes) {
    return factory.ReadEnabledAttribute(link, attributes);
}

constexpr auto kPreParseLink = PreParseLinkEnds<&CSkinModelFactory::ReadLinkEnds, false>;

constexpr SModelElement kElements[] = {
    {"CURVE_LINK", kPreParseLink, ParseLinkElement<CCaptureCurveLink, ReadObjectLinkOptions>},
    {"SURFACE_LINK", kPreParseLink, ParseLinkElement<CCaptureSurfaceLink, ReadObjectLinkOptions>},
    {"STRING_LINK", kPreParseLink, ParseLinkElement<CCaptureStringLink, ReadObjectLinkOptions>},
    {"PROPERTY_LINK", kPreParseLink, ParseLinkElement<CCaptureCustomPropertyLink, ReadObjectLinkOptions>},
};

} // namespace

ModelElements GetObjectLinkElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
