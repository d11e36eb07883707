#include "graphics/fonts/FontManager.h"

#include "graphics/fonts/Font.h"

#include <bit>

namespace Quarx::Graphics {

// The angle is compared as bits so that NaN finds its entry again; adding zero first makes -0 equal to 0.
CFontManager::SIdentity::SIdentity(const IFontDescription& description)
    : face(description.GetFace()), height(description.GetHeight()), weight(description.GetWeight()),
      italic(description.IsItalic()), escapementBits(std::bit_cast<uint32_t>(description.GetEscapement() + 0.0f)) {
}

Platform::CNativeFont* CFontManager::AcquireNativeFont(const IFontDescription& description) {
    CNativeFontEntry& entry = m_entries[SIdentity(description)];
    if (entry.references++ == 0)
        entry.font.reset(CreateNativeFont(description));
    return entry.font.get();
}

void CFontManager::ReleaseNativeFont(const IFontDescription& description) {
    const auto found = m_entries.find(SIdentity(description));
    if (found != m_entries.end() && --found->second.references == 0)
        m_entries.erase(found);
}

bool CFontManager::AddFontFile(const char*) {
    return false;
}

void CFontManager::RemoveFontFile(const char*) {
}

CFontManager& GetFontManager() {
    static CFontManager manager;
    return manager;
}

} // namespace Quarx::Graphics
