/*
 * Copies a product's texts from one object to another through the read interface and tells
 * listeners about it. An assignment goes through the setters, so each differing field notifies by
 * itself, and a last notification follows once everything is in place.
 */
#include "audio/filter/ProductInfo.h"

namespace Quarx::DataModel::Objects {

CProductInfo::CProductInfo(const char* manufacturer, const char* name, const char* version, const char* copyright,
                           const char* description, const char* shortName)
    : m_manufacturer(manufacturer), m_name(name), m_shortName(shortName), m_version(version), m_copyright(copyright),
      m_description(description) {
}

CProductInfo& CProductInfo::operator=(const CProductInfo& source) {
    CopyTexts(source);
    NotifyChange();
    return *this;
}

void CProductInfo::CopyTexts(const IConstProductInfo& source) {
    SetDescription(source.GetDescription());
    SetCopyright(source.GetCopyright());
    SetManufacturer(source.GetManufacturer());
    SetName(source.GetName());
    SetShortName(source.GetShortName());
    SetVersion(source.GetVersion());
}

} // namespace Quarx::DataModel::Objects

namespace Quarx::Audio::DSP {

CFilterProductInfo& CFilterProductInfo::operator=(const IConstFilterProductInfo& source) {
    CopyFrom(source);
    return *this;
}

CFilterProductInfo& CFilterProductInfo::operator=(const CFilterProductInfo& source) {
    // The cast selects the overload for the interface; without it this operator would call itself
    // without end.
    return *this = static_cast<const IConstFilterProductInfo&>(source);
}

void CFilterProductInfo::CopyFrom(const IConstFilterProductInfo& source) {
    CopyTexts(source);
    // The category is set before the last notification, so its listeners find texts and category
    // both copied.
    SetCategory(source.GetCategory());
    NotifyChange();
}

} // namespace Quarx::Audio::DSP
