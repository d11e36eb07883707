#pragma once

#include "foundation/core/Connection.h"
#include "foundation/core/Value.h"
#include "foundation/geometry/RGBColor.h"
#include "graphics/2DGraphicsBase.h"
#include "graphics/fonts/Font.h"
#include "graphics/surfaces/TextFormat.h"

namespace Quarx::Graphics {

/// What becomes of a text that is wider than its box.
enum ETextFitMode : int { kTextFitNone, kTextFitTruncate, kTextFitEllipsis, kTextFitAbbreviate };

/// Shows an observable text in its box. It starts centred, in the default font, black on black and sized to the text.
class CTextDrawer : public C2DGraphicsBase {
public:
    /// The source must outlive the drawer and notify on the user-interface thread.
    explicit CTextDrawer(const Core::TIConstValue<const char*>& source);
    CTextDrawer(const CTextDrawer&) = delete;
    CTextDrawer& operator=(const CTextDrawer&) = delete;

    /// The drawer keeps a copy.
    void SetFont(const IFont& font);
    const IFont& GetFont() const { return *m_font; }
    void SetTextFormat(const CTextFormat& format);
    const CTextFormat& GetTextFormat() const { return m_format; }
    void SetTextColor(const CRGBColor& color) { SetAndInvalidate(m_textColor, color); }
    const CRGBColor& GetTextColor() const { return m_textColor; }
    void SetBackgroundColor(const CRGBColor& color) { SetAndInvalidate(m_backgroundColor, color); }
    const CRGBColor& GetBackgroundColor() const { return m_backgroundColor; }

    /// A transparent drawer fills no background.
    void SetTransparent(bool transparent) { SetAndInvalidate(m_transparent, transparent); }

    /// Takes an `ETextFitMode`; any other value leaves the text whole.
    void SetFitMode(int mode) { SetAndInvalidate(m_fitMode, mode); }
    int GetFitMode() const { return m_fitMode; }

    /// Which sides of the box follow the text.
    void SetAutoSize(bool width, bool height);
    void SetAutoSizeBoth(bool automatic) { SetAutoSize(automatic, automatic); }

    /// Gives the automatic sides the size of the current text.
    void Refit();

    /// The size of the current text in the drawer's font and format. The surface may be null.
    Core::C2DSize ComputeTextSize(int maxWidth, IDrawSurface* surface = nullptr) const;

    /// Draws the whole box, whatever the region.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* region) override;
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    bool IsTransparent() const override { return m_transparent; }

private:
    void OnContentChanged();
    std::string FitText(const IDrawSurface& surface) const;

    const Core::TIConstValue<const char*>& m_source;
    std::unique_ptr<IFont> m_font;
    CTextFormat m_format;
    CRGBColor m_textColor;
    CRGBColor m_backgroundColor;
    bool m_transparent = false;
    bool m_autoWidth = true;
    bool m_autoHeight = true;
    int m_fitMode = kTextFitNone;
    Core::CConnection m_textConnection;
};

} // namespace Quarx::Graphics
