#pragma once

#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/RGBColor.h"
#include "graphics/surfaces/TextFormat.h"
#include "platform/graphics/DrawContext.h"

#include <memory>
#include <vector>

namespace Quarx::Graphics {

class CBitmapAdapter;
class IBitmap;
class IFont;
class IImage;

enum EPenStyle : int { kPenSolid, kPenDash, kPenDot, kPenDashDot, kPenDashDotDot };

/// A drawing made off screen.
class ILayer {
public:
    virtual ~ILayer() = default;

    virtual const Platform::CNativeLayer* GetNativeLayer() const = 0;
    virtual Core::C2DSize GetSize() const = 0;
};

/// [main] What every drawing object draws through.
///
/// Coordinates are pixels with y growing downward. Lines and points go through the centres of the pixels that they
/// name; rectangles are filled and clipped on their corners. An alpha of 255 is opaque. Texts are UTF-8, and any
/// other text measures (0, 0) and draws nothing.
class IDrawSurface {
public:
    virtual ~IDrawSurface() = default;

    /// Stays the surface's.
    virtual Platform::CDrawContext* GetNativeContext() const = 0;

    /// The colour of lines, points and text.
    virtual void SetPenColor(const CRGBColor& color) = 0;

    /// Takes an `EPenStyle`. The surfaces of this platform draw every style solid.
    virtual void SetPenStyle(int style) = 0;

    virtual void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) = 0;
    virtual void DrawPolyline(const Core::C2DPoint* points, int count) = 0;
    /// Separate segments, from `ends[0]` to `ends[1]`, `ends[2]` to `ends[3]` and so on, each as `DrawLine` draws it;
    /// an odd last end is ignored.
    virtual void DrawSegments(const Core::C2DPoint* ends, int count) = 0;
    virtual void DrawPoint(const Core::C2DPoint& point) = 0;
    virtual void DrawPoints(const Core::C2DPoint* points, int count) = 0;

    /// Outlines the rectangle on its own outermost pixels.
    virtual void DrawRectangle(const Core::C2DRectangle& rectangle) = 0;

    /// The anti-aliased forms.
    virtual void DrawLineF(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) = 0;
    virtual void DrawPolylineF(const Core::C2DFloatPoint* points, int count) = 0;
    virtual void DrawSegmentsF(const Core::C2DFloatPoint* ends, int count) = 0;
    virtual void DrawPointF(const Core::C2DFloatPoint& point) = 0;
    virtual void DrawPointsF(const Core::C2DFloatPoint* points, int count) = 0;

    virtual void SetFillColor(const CRGBColor& color) = 0;
    virtual void FillRectangle(const Core::C2DRectangle& rectangle) = 0;

    /// Draws a part of a picture over what is there. A part that the picture's edge cuts short is stretched.
    virtual void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                           const Core::C2DSize& size) = 0;
    virtual void DrawImageAlpha(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                                const Core::C2DSize& size, uint8_t alpha) = 0;
    virtual void DrawImageInRect(const IImage& image, const Core::C2DRectangle& source,
                                 const Core::C2DRectangle& destination) = 0;
    virtual void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                            const Core::C2DSize& size) = 0;
    virtual void DrawBitmapAlpha(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                                 const Core::C2DSize& size, uint8_t alpha) = 0;
    virtual void DrawBitmapInRect(const IBitmap& bitmap, const Core::C2DRectangle& source,
                                  const Core::C2DRectangle& destination) = 0;
    /// The same for a part whose every pixel the caller knows to have full alpha, which lets it be copied rather than
    /// blended where it lands one to one.
    virtual void DrawOpaqueBitmapInRect(const IBitmap& bitmap, const Core::C2DRectangle& source,
                                        const Core::C2DRectangle& destination) = 0;

    virtual void DrawLayer(const ILayer& layer, const Core::C2DPoint& destination) = 0;
    virtual void DrawLayerAlpha(const ILayer& layer, const Core::C2DPoint& destination, uint8_t alpha) = 0;

    /// Unlike the other layer operations, this one does not turn the layer upright.
    virtual void DrawLayerInRect(const ILayer& layer, const Core::C2DRectangle& destination) = 0;

    /// Draws one level line with the top left corner of its box at the position. Nothing without a font.
    virtual void DrawText(const char* text, const Core::C2DPoint& position) = 0;

    /// Draws one line aligned in the box and turned by the font's escapement. Nothing without a font.
    virtual void DrawRotatedText(const char* text, const Core::C2DRectangle& box, const CTextFormat& format) = 0;

    /// The surface keeps a copy.
    virtual void SetFont(const IFont& font) = 0;

    /// Text that is not transparent first fills its box with the fill colour.
    virtual void SetTransparentText(bool transparent) = 0;

    /// The bounding box of one line turned by the font's escapement. Without a font, the default font measures.
    virtual Core::C2DSize GetTextExtent(const char* text) const = 0;
    virtual Core::C2DSize GetTextExtentEx(const char* text, const CTextFormat& format, int maxWidth) const = 0;

    virtual void Translate(const Core::C2DVector& vector) = 0;

    /// On a bitmap, the pixel at which user coordinates start; elsewhere the negated translation of the context.
    virtual Core::C2DVector GetOrigin() const = 0;
    virtual Core::C2DRectangle GetClipBox() const = 0;

    /// Narrows the clip to the rectangle.
    virtual void Clip(const Core::C2DRectangle& rectangle) = 0;

    /// The state is origin, clip and colours; the font and the transparency of text are not part of it.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;

    /// The pixels drawn into, for as long as the surface has its context. Null when they are not in memory.
    virtual IBitmap* GetBitmap() = 0;
    virtual const IBitmap* GetBitmap() const = 0;
};

/// A surface that can hand its native context back.
class IAdaptedDrawSurface : public virtual IDrawSurface {
public:
    /// The caller takes over the surface's reference. Later drawing has no effect.
    virtual Platform::CDrawContext* DetachContext() = 0;
};

/// Saves the state of a surface for the length of a scope.
class CSurfaceStateSaver {
public:
    explicit CSurfaceStateSaver(IDrawSurface& surface) : m_surface(surface) { m_surface.SaveState(); }
    CSurfaceStateSaver(const CSurfaceStateSaver&) = delete;
    CSurfaceStateSaver& operator=(const CSurfaceStateSaver&) = delete;
    ~CSurfaceStateSaver() { m_surface.RestoreState(); }

private:
    IDrawSurface& m_surface;
};

/// The surface that leaves all drawing to a native context.
class CDrawSurface : public IAdaptedDrawSurface {
public:
    /// Takes over the caller's reference. The context must already be flipped, so that y grows downward.
    explicit CDrawSurface(Platform::CDrawContext* context);
    ~CDrawSurface() override;

    /// Releases the context held and takes over the caller's reference on the new one.
    void AttachContext(Platform::CDrawContext* context);
    Platform::CDrawContext* DetachContext() override;
    Platform::CDrawContext* GetNativeContext() const override { return m_context.get(); }

    void SetPenColor(const CRGBColor& color) override;
    void SetPenStyle(int) override {}
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
    void DrawPolyline(const Core::C2DPoint* points, int count) override;
    void DrawSegments(const Core::C2DPoint* ends, int count) override;
    void DrawPoint(const Core::C2DPoint& point) override;
    void DrawPoints(const Core::C2DPoint* points, int count) override;
    void DrawRectangle(const Core::C2DRectangle& rectangle) override;
    void DrawLineF(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override;
    void DrawPolylineF(const Core::C2DFloatPoint* points, int count) override;
    void DrawSegmentsF(const Core::C2DFloatPoint* ends, int count) override;
    void DrawPointF(const Core::C2DFloatPoint& point) override;
    void DrawPointsF(const Core::C2DFloatPoint* points, int count) override;
    void SetFillColor(const CRGBColor& color) override;
    void FillRectangle(const Core::C2DRectangle& rectangle) override;

    void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size) override;
    void DrawImageAlpha(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                        const Core::C2DSize& size, uint8_t alpha) override;
    void DrawImageInRect(const IImage& image, const Core::C2DRectangle& source,
                         const Core::C2DRectangle& destination) override;
    void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                    const Core::C2DSize& size) override;
    void DrawBitmapAlpha(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                         const Core::C2DSize& size, uint8_t alpha) override;
    void DrawBitmapInRect(const IBitmap& bitmap, const Core::C2DRectangle& source,
                          const Core::C2DRectangle& destination) override;
    void DrawOpaqueBitmapInRect(const IBitmap& bitmap, const Core::C2DRectangle& source,
                                const Core::C2DRectangle& destination) override;
    void DrawLayer(const ILayer& layer, const Core::C2DPoint& destination) override;
    void DrawLayerAlpha(const ILayer& layer, const Core::C2DPoint& destination, uint8_t alpha) override;
    void DrawLayerInRect(const ILayer& layer, const Core::C2DRectangle& destination) override;

    void DrawText(const char* text, const Core::C2DPoint& position) override;
    void DrawRotatedText(const char* text, const Core::C2DRectangle& box, const CTextFormat& format) override;
    void SetFont(const IFont& font) override;
    void SetTransparentText(bool transparent) override { m_transparentText = transparent; }
    Core::C2DSize GetTextExtent(const char* text) const override;
    Core::C2DSize GetTextExtentEx(const char* text, const CTextFormat& format, int maxWidth) const override;

    /// The size of one level line.
    virtual Core::C2DSize MeasureText(const char* text) const;

    void Translate(const Core::C2DVector& vector) override;
    Core::C2DVector GetOrigin() const override;
    Core::C2DRectangle GetClipBox() const override;
    void Clip(const Core::C2DRectangle& rectangle) override;
    void SaveState() override;
    void RestoreState() override;

    IBitmap* GetBitmap() override { return GetBitmapAdapter(); }
    const IBitmap* GetBitmap() const override { return GetBitmapAdapter(); }

protected:
    const CRGBColor& GetPenColor() const { return m_penColor; }

private:
    IBitmap* GetBitmapAdapter() const;
    void DropBitmapAdapter();
    void Stroke(double fromX, double fromY, double toX, double toY);
    void DrawNativeImage(const Platform::CNativeImage* image, const Core::C2DRectangle& source,
                         const Core::C2DRectangle& destination, uint8_t alpha);
    void DrawNativeBitmap(const IBitmap& bitmap, const Core::C2DRectangle& source,
                          const Core::C2DRectangle& destination, uint8_t alpha, bool opaque = false);
    std::unique_ptr<Platform::CTextLine> CreateLineToDraw(const char* text) const;
    void DrawTextLine(const Platform::CTextLine& line, Platform::SDrawPoint baseline);

    Platform::TCountedPtr<Platform::CDrawContext> m_context;
    mutable std::unique_ptr<CBitmapAdapter> m_bitmapAdapter;
    std::vector<CRGBColor> m_penStack;
    CRGBColor m_penColor;
    std::unique_ptr<IFont> m_font;
    bool m_transparentText = true;
};

/// A new surface that takes over the caller's reference on the context: a software surface for a bitmap context, a
/// plain one for any other. The caller deletes it. Null for a null context.
[[nodiscard]] IAdaptedDrawSurface* CreateSurfaceForContext(Platform::CDrawContext* context);

/// Measures on the surface, which keeps the font afterwards, or on a scratch surface when it is null.
Core::C2DSize ComputeTextExtent(const char* text, const IFont* font, IDrawSurface* surface);
Core::C2DSize ComputeTextExtentEx(const char* text, const CTextFormat& format, int maxWidth, const IFont* font,
                                  IDrawSurface* surface);

} // namespace Quarx::Graphics
