#include "SkinEngine/parser/SkinBudget.h"

namespace Quarx::AppEngine {

CSkinBudget::EImageAdmission CSkinBudget::AdmitImage(const std::string& path, std::int64_t pixels) {
    if (m_images.contains(path))
        return EImageAdmission::kAdmitted;
    if (pixels > kMaxImagePixels)
        return EImageAdmission::kTooLarge;
    if (pixels > kMaxSkinImagePixels - m_imagePixels)
        return EImageAdmission::kSkinFull;
    m_imagePixels += pixels;
    m_images.insert(path);
    return EImageAdmission::kAdmitted;
}

} // namespace Quarx::AppEngine
