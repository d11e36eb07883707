#pragma once

#include "graphics/2DGraphicsBase.h"
#include "graphics/images/ImageCatalog.h"

namespace Quarx::DataModel::GUIWidgets {

/// Shows a value as a bar: up to the value from a lit image, beyond it from an unlit image of the same size.
class CMultiBitmapLinearDrawer : public Graphics::C2DGraphicsBase {
public:
    /// The catalogs drawn for the two parts, one slot a widget state. They change places while the bar is reversed.
    Graphics::CDynamicImageCatalog& GetLitImages() { return m_reversed ? m_unlitImages : m_litImages; }
    Graphics::CDynamicImageCatalog& GetUnlitImages() { return m_reversed ? m_litImages : m_unlitImages; }

    /// The lit fraction, from 0 to 1.
    void SetValue(float value) { SetAndInvalidate(m_value, value); }
    float GetValue() const { return m_value; }
    void SetImageIndex(int index) { SetAndInvalidate(m_imageIndex, index); }
    int GetImageIndex() const { return m_imageIndex; }
    void SetReversed(bool reversed) { SetAndInvalidate(m_reversed, reversed); }
    bool IsReversed() const { return m_reversed; }

    /// A horizontal bar grows to the right, a vertical one upward.
    void SetHorizontal(bool horizontal) { SetAndInvalidate(m_horizontal, horizontal); }
    bool IsHorizontal() const { return m_horizontal; }

    /// The pixels before the bar are lit unless the value is 0; those after it only when the value is 1.
    void SetMarginBefore(int pixels) { SetAndInvalidate(m_marginBefore, pixels); }
    int GetMarginBefore() const { return m_marginBefore; }
    void SetMarginAfter(int pixels) { SetAndInvalidate(m_marginAfter, pixels); }
    int GetMarginAfter() const { return m_marginAfter; }

    Core::C2DSize GetMaxImageSize() const;
    void FitSizeToImages() { SetSize(GetMaxImageSize()); }

    /// Draws the whole bar, whatever the region.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;

    /// Ignores the margins and the reversed flag.
    bool HitTest(const Core::C2DPoint& point) const override;
    bool IsTransparent() const override;

private:
    /// The whole pixels of a length that the value covers.
    int GetLitLength(int length) const;

    /// Draws a stretch of the bar, measured from the end at which it starts to grow.
    void DrawSpan(Graphics::IDrawSurface& surface, bool lit, int64_t start, int64_t length);

    Graphics::CDynamicImageCatalog m_unlitImages;
    Graphics::CDynamicImageCatalog m_litImages;
    float m_value = 0;
    int m_imageIndex = 0;
    bool m_reversed = false;
    bool m_horizontal = false;
    int m_marginBefore = 0;
    int m_marginAfter = 0;
};

} // namespace Quarx::DataModel::GUIWidgets
