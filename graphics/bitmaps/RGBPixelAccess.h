#pragma once

#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/RGBColor.h"
#include "platform/graphics/PixelBuffer.h"

namespace Quarx::Graphics {

/// Reads and writes single pixels of a bitmap. Points are not checked: they must lie inside.
class IRGBPixelAccess {
public:
    virtual ~IRGBPixelAccess() = default;

    /// Alpha is ignored, so a translucent pixel reads as it would look on black.
    virtual CRGBColor GetPixel(const Core::C2DPoint& point) const = 0;

    /// The pixel becomes opaque.
    virtual void SetPixel(const Core::C2DPoint& point, const CRGBColor& color) = 0;
};

template <class Iterator>
class TDIBPixelAccess : public IRGBPixelAccess {
public:
    explicit TDIBPixelAccess(const Platform::SPixelBuffer& pixels) : m_pixels(pixels) {}

    CRGBColor GetPixel(const Core::C2DPoint& point) const override {
        return Iterator::Unpack(Iterator::Load(m_pixels.At(point.x, point.y)));
    }

    void SetPixel(const Core::C2DPoint& point, const CRGBColor& color) override {
        Iterator::Store(m_pixels.At(point.x, point.y), Iterator::Pack(color));
    }

private:
    Platform::SPixelBuffer m_pixels;
};

} // namespace Quarx::Graphics
