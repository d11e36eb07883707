#pragma once

#include "foundation/core/Command.h"
#include "graphics/fonts/FontDescription.h"
#include "platform/graphics/NativeFont.h"

namespace Quarx::Graphics {

/// [main] A description that can be drawn with.
class IFont : public virtual IFontDescription {
public:
    /// A new font of the same type and description, owned by the caller.
    [[nodiscard]] virtual IFont* Clone() const = 0;

    /// Two names for the native font, which is made on demand and stays the font's: it is valid until the description
    /// changes. Null when none can be made.
    virtual Platform::CNativeFont* GetNativeHandle() const = 0;
    virtual Platform::CNativeFont* GetNativeFont() const = 0;
};

/// A font that knows when its native font is out of date.
class CFontBase : public CFontDescription, public virtual IFont {
public:
    void CopyFromFont(const IFont& source) { CopyDescription(source); }
    Platform::CNativeFont* GetNativeHandle() const override { return GetNativeFont(); }

protected:
    explicit CFontBase(const IFontDescription& description);
    CFontBase(const CFontBase&) = delete;

    /// Whether the description has changed since the last call; true at first.
    bool TakeDirtyFlag() const;

private:
    void MarkDirty() { m_dirty = true; }

    mutable bool m_dirty = true;
    Core::TCommand<CFontBase> m_markDirty;
};

/// A font with a native font of its own.
class CFont : public CFontBase {
public:
    explicit CFont(const IFontDescription& description) : CFontBase(description) {}
    CFont(const CFont& source) : CFont(static_cast<const IFontDescription&>(source)) {}

    /// See `SetNativeFont`.
    explicit CFont(Platform::CNativeFont* native = nullptr);

    CFont& operator=(const CFont& source);

    IFont* Clone() const override;
    Platform::CNativeFont* GetNativeFont() const override;

    /// Takes over the caller's reference and describes that font from now on. Null gives the default description.
    void SetNativeFont(Platform::CNativeFont* native);

    /// Hands the reference to the caller. The font has no native font until its description changes.
    [[nodiscard]] Platform::CNativeFont* DetachNativeFont();

private:
    mutable Platform::TCountedPtr<Platform::CNativeFont> m_native;
};

/// The caller owns the reference. Null when no font can be made.
[[nodiscard]] Platform::CNativeFont* CreateNativeFont(const IFontDescription& description);

/// Makes the description that of the native font.
void ReadNativeFont(const Platform::CNativeFont& native, IFontDescription& description);

/// The font of the system's user interface. The caller owns the reference.
[[nodiscard]] Platform::CNativeFont* GetSystemUIFont();

} // namespace Quarx::Graphics
