#pragma once

#include "platform/graphics/Counted.h"
#include "platform/graphics/DrawTypes.h"
#include "platform/graphics/PixelBuffer.h"

#include <atomic>
#include <vector>

struct _cairo;
struct _cairo_surface;

namespace Quarx::Platform {

class CNativeImage;
class CNativeLayer;
class CTextLine;

/// [main] A place to draw, with a stack of graphics states.
///
/// The base space has its origin at the bottom left and y growing upward, one unit a pixel. Images, layers and
/// glyphs are upright in that space; `FlipVertically` makes a context for callers that count rows from the top.
class CDrawContext : public CCounted {
public:
    /// A context over the caller's memory, which must outlive it and which it never frees. The memory holds every
    /// drawing when the call returns, and the caller may change it between calls. Null for an invalid buffer.
    static CDrawContext* CreateForBitmap(const SPixelBuffer& pixels);

    /// A context over a Cairo context, such as that of a draw signal. The area drawn has its top left corner at
    /// Cairo's current origin and is `height` pixels high; Cairo's clip stays in force. The last release puts the
    /// Cairo context back as it was, so release it before the signal handler returns. For `platform/` only.
    static CDrawContext* CreateForCairo(_cairo* cairo, double height);

    /// A context over the memory of a Cairo image surface of 32 bits a pixel, which it keeps until it goes. Its
    /// pixels are `Argb32`, but the surface may read them without alpha: they are for pictures that are opaque.
    /// Drawing them hands Cairo the surface itself, which a screen's surface of the same display can copy without
    /// this process touching a pixel. Null where the surface has no such memory. For `platform/` only.
    static CDrawContext* CreateForImageSurface(_cairo_surface* image);

    bool IsBitmap() const { return m_pixels.data != nullptr; }

    /// Waits until what was drawn from this context has been taken, where that happens after the drawing call
    /// returns, as a screen's copy of an image surface's memory does. Call it before writing the memory directly;
    /// drawing through the context waits by itself.
    void FinishReads();

    /// Copies a rectangle of the image surface's pixels, counted from its top left, onto the target's pixels at
    /// (`x`, `y`) with the target's operator and clip, as one paint: for a target on a screen of the same display, one
    /// copy by the display. False, copying nothing, for a context over no image surface. For `platform/` only.
    bool CopyPixelsTo(_cairo* target, int left, int top, int width, int height, int x, int y) const;

    /// The memory of a bitmap context; all zero for any other context.
    const SPixelBuffer& GetPixels() const { return m_pixels; }

    /// Saves transform, clip, colours, alpha and anti-aliasing.
    void SaveState();

    /// Does nothing without a matching `SaveState`.
    void RestoreState();

    void Translate(double x, double y);

    /// A factor of zero is ignored.
    void Scale(double x, double y);
    void Rotate(double radians);

    /// Moves the origin up by `height` and turns y downward, keeping text upright.
    void FlipVertically(double height);

    /// From user space to base space.
    SDrawTransform GetTransform() const;

    void ClipToRect(const SDrawRect& rect);

    /// The bounds of the clip in user space.
    SDrawRect GetClipBox() const;

    void SetStrokeColor(const SDrawColor& color) { m_state.stroke = color; }
    void SetFillColor(const SDrawColor& color) { m_state.fill = color; }

    /// The opacity, from 0 to 1, of everything drawn from now on.
    void SetAlpha(double alpha) { m_state.alpha = alpha; }
    void SetAntialias(bool enabled) { m_state.antialias = enabled; }

    /// Applied to glyphs before the transform. It is not part of the saved state.
    void SetTextMatrix(const SDrawTransform& matrix) { m_textMatrix = matrix; }

    /// Strokes a segment one unit wide with flat ends. Coordinates that are not finite draw nothing.
    void StrokeLine(SDrawPoint from, SDrawPoint to);
    void FillRect(const SDrawRect& rect);

    /// Stretches a part of the image into the rectangle, top row at the greater y. The part is counted in pixels
    /// from the image's top left corner and is first cut to the image.
    void DrawImage(const CNativeImage& image, const SDrawRect& part, const SDrawRect& destination);
    void DrawLayer(const CNativeLayer& layer, const SDrawRect& destination);

    /// Draws the line with the left end of its baseline at the position.
    void DrawTextLine(const CTextLine& line, SDrawPoint position, const SDrawColor& color);

private:
    struct SState {
        SDrawColor stroke;
        SDrawColor fill;
        double alpha = 1;
        bool antialias = true;
    };

    class CPaintScope;

    CDrawContext(_cairo* cairo, double height);
    ~CDrawContext() override;

    void UseColor(const SDrawColor& color);
    /// `opaque` tells that every pixel has full alpha; pixels of a format without alpha are so anyway.
    void DrawPixels(const SPixelBuffer& pixels, const SDrawRect& destination, bool opaque = false);
    /// False, drawing nothing, unless the pixels lie in the memory of an image surface and the transform takes them
    /// onto whole pixels one to one.
    bool DrawFromImageSurface(const SPixelBuffer& pixels, const SDrawRect& destination, bool opaque);
    /// For a paint of the source set, inside a saved state: an opaque source that lands one to one on whole pixels at
    /// full alpha replaces what it covers when blended over it, so Cairo is told to copy it instead.
    void CopyWhereBlendingWouldReplace(bool opaque);

    _cairo* m_cairo;
    SDrawTransform m_deviceToBase;
    SDrawTransform m_textMatrix;
    SState m_state;
    std::vector<SState> m_savedStates;
    SPixelBuffer m_pixels;

    /// What Cairo draws into when it does not know the format of `m_pixels`.
    std::vector<std::uint32_t> m_shadow;
    /// The surface whose memory `m_pixels` is, or null.
    _cairo_surface* m_imageSurface = nullptr;
    /// [any] Whether Cairo was told of what the memory holds since the last `FinishReads`. A writer waits there
    /// first, so until then a drawing of the surface shows what the one before showed, and need not wait for the
    /// display to take that one.
    mutable std::atomic<bool> m_surfaceMarked = false;
};

} // namespace Quarx::Platform
