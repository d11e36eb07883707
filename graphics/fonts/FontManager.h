#pragma once

#include "graphics/fonts/FontDescription.h"
#include "platform/graphics/NativeFont.h"

#include <compare>
#include <map>

namespace Quarx::Graphics {

/// [main] Shares one native font among all descriptions with the same face, height, weight, slant and escapement.
class CFontManager {
public:
    virtual ~CFontManager() = default;

    /// The native font, which may be null, stays the manager's until every acquisition has been released.
    virtual Platform::CNativeFont* AcquireNativeFont(const IFontDescription& description);
    virtual void ReleaseNativeFont(const IFontDescription& description);

    /// This platform loads no font files: adding always fails and removing does nothing.
    static bool AddFontFile(const char* path);
    static void RemoveFontFile(const char* path);

private:
    struct SIdentity {
        explicit SIdentity(const IFontDescription& description);
        auto operator<=>(const SIdentity&) const = default;

        std::string face;
        int height;
        int weight;
        bool italic;
        uint32_t escapementBits;
    };

    struct CNativeFontEntry {
        Platform::TCountedPtr<Platform::CNativeFont> font;
        int references = 0;
    };

    std::map<SIdentity, CNativeFontEntry> m_entries;
};

/// The manager of the process.
CFontManager& GetFontManager();

} // namespace Quarx::Graphics
