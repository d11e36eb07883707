#pragma once

#include "graphics/fonts/Font.h"
#include "graphics/fonts/FontManager.h"

#include <optional>

namespace Quarx::Graphics {

/// A font that borrows its native font from a manager, which must outlive it.
class CSharedFont : public CFontBase {
public:
    /// Starts from a blank description, not from that of the default font.
    explicit CSharedFont(CFontManager& manager);
    CSharedFont(CFontManager& manager, const IFontDescription& description);
    CSharedFont(const CSharedFont& source);
    ~CSharedFont() override;

    /// Takes the description; the manager stays.
    CSharedFont& operator=(const CSharedFont& source);

    IFont* Clone() const override;
    Platform::CNativeFont* GetNativeFont() const override;

private:
    void GiveBack() const;

    CFontManager& m_manager;
    mutable Platform::CNativeFont* m_native = nullptr;

    /// The description as it was when the native font was acquired.
    mutable std::optional<CFontDescription> m_acquired;
};

/// The process's default font: that of the system's user interface.
const CSharedFont& GetDefaultSharedFont();
const IFontDescription& GetDefaultFontDescription();

} // namespace Quarx::Graphics
