/*
 * Decides whether a skin may have a picture, by a limit for the one picture and a pixel total for
 * the whole skin, and keeps refusals as well as admissions.
 */
#include "SkinEngine/parser/SkinBudget.h"

namespace Quarx::AppEngine {

std::optional<CSkinBudget::EImageAdmission> CSkinBudget::FindImage(const std::string& path) const {
    const auto found = m_images.find(path);
    return found == m_images.end() ? std::nullopt : std::optional(found->second);
}

CSkinBudget::EImageAdmission CSkinBudget::AdmitImage(const std::string& path, std::int64_t pixels,
                                                     std::int64_t maxPixels) {
    EImageAdmission admission = EImageAdmission::kAdmitted;
    // Subtracting from the bound keeps a huge `pixels` from overflowing a sum.
    if (pixels > maxPixels)
        admission = EImageAdmission::kTooLarge;
    else if (pixels > SkinBounds::kMaxSkinImagePixels - m_imagePixels)
        admission = EImageAdmission::kSkinFull;
    else
        m_imagePixels += pixels;
    m_images.emplace(path, admission);
    return admission;
}

} // namespace Quarx::AppEngine
