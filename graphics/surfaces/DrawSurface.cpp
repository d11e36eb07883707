/*
 * Turns drawing calls in pixel coordinates into calls on a native context, and does nothing when
 * there is no context. Lines and points end in Stroke, images and bitmaps in DrawNativeImage, and
 * text in DrawTextLine. The pen colour is kept here as well as in the context, because text and
 * the software surfaces read it from here, so SaveState and RestoreState move a colour stack along
 * with the context's own states. The functions at the end pick a surface for a context and measure
 * text with or without one.
 */
#include "graphics/surfaces/DrawSurface.h"

#include "graphics/NativeGeometry.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/bitmaps/BitmapContext.h"
#include "graphics/fonts/SharedFont.h"
#include "graphics/images/Image.h"
#include "graphics/surfaces/BitmapSurface.h"
#include "graphics/surfaces/TextPlacement.h"
#include "platform/graphics/TextLine.h"

#include <cmath>

namespace Quarx::Graphics {

using Core::C2DFloatPoint;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using Core::C2DVector;

namespace {

// A whole coordinate names the corner of a pixel, so half a pixel leads to its middle: column 3 is
// stroked at 3.5.
constexpr double kPixelCentre = 0.5;
constexpr uint8_t kOpaque = 255;

double ToFraction(uint8_t byte) {
    // Dividing by 255 rather than 256 makes a full byte exactly 1; 51 gives 0.2.
    return byte / 255.0;
}

Platform::SDrawColor ToNativeColor(const CRGBColor& color) {
    return {ToFraction(color.red), ToFraction(color.green), ToFraction(color.blue)};
}

/// Runs a drawing in a space whose y grows upward again, as native pictures need it to come out upright.
template <class Drawing>
void DrawUpright(Platform::CDrawContext& context, const C2DRectangle& destination, Drawing draw) {
    const Platform::SDrawRect area = ToNative(destination);
    context.SaveState();
    // The origin moves to the bottom edge before the flip. For y 20 and height 40 it lands on 60,
    // so a local y of 0 is at 60 and a local y of 40 is at 20. Only y is moved, which is why the
    // rectangle passed on keeps its x.
    context.Translate(0, area.y + area.height);
    context.Scale(1, -1);
    draw(Platform::SDrawRect{area.x, 0, area.width, area.height});
    context.RestoreState();
}

// Null when the font has no native form or no line could be made, so callers test the result
// before using it.
std::unique_ptr<Platform::CTextLine> CreateLine(const char* text, const IFont& font) {
    const Platform::CNativeFont* native = font.GetNativeFont();
    return native ? Platform::CTextLine::Create(text, *native, font.IsUnderline()) : nullptr;
}

C2DSize GetBoxSize(const Platform::SLineBounds& bounds) {
    // Rounding up keeps the whole line inside the box. Ascent and descent are added first and
    // rounded once: 11.5 and 3.1 give 15, not 16.
    return {TruncateToInt(std::ceil(bounds.width)), TruncateToInt(std::ceil(bounds.ascent + bounds.descent))};
}

template <class Measure>
C2DSize MeasureOn(IDrawSurface* surface, const IFont* font, Measure measure) {
    // Without a surface the function calls itself once with a scratch one. The tiny bitmap is
    // enough because nothing is drawn on it.
    if (!surface) {
        // Declared before the surface so that it is destroyed after it: the surface works on the
        // bitmap's pixels.
        CDIBBitmap bitmap({2, 2}, 32);
        const std::unique_ptr<IDrawSurface> scratch(bitmap.CreateDrawSurface());
        return scratch ? MeasureOn(scratch.get(), font, measure) : C2DSize();
    }
    const CSurfaceStateSaver saver(*surface);
    // Without a font argument, the surface's current font measures. The saver does not undo
    // SetFont, as the font is outside the saved state.
    if (font)
        surface->SetFont(*font);
    return measure(*surface);
}

} // namespace

CDrawSurface::CDrawSurface(Platform::CDrawContext* context) : m_context(context) {
}

CDrawSurface::~CDrawSurface() {
    // The adapter has to let go of the context before the members are destroyed, which its own
    // destruction would not arrange.
    DropBitmapAdapter();
}

void CDrawSurface::AttachContext(Platform::CDrawContext* context) {
    // The adapter refers to the old context, so it goes before that context is released. A bitmap
    // obtained from GetBitmap earlier is invalid from here on.
    DropBitmapAdapter();
    m_context.reset(context);
}

Platform::CDrawContext* CDrawSurface::DetachContext() {
    DropBitmapAdapter();
    // Gives up the reference without releasing it. The member is null afterwards, and the null
    // checks of the drawing methods turn later calls into no-ops.
    return m_context.release();
}

IBitmap* CDrawSurface::GetBitmapAdapter() const {
    // Made on first request and then kept, which is why the member is mutable. For a context that
    // is not a bitmap nothing is stored and the result is null.
    if (!m_bitmapAdapter && AsBitmapContext(m_context.get()))
        m_bitmapAdapter = std::make_unique<CBitmapAdapter>(m_context.get());
    return m_bitmapAdapter.get();
}

void CDrawSurface::DropBitmapAdapter() {
    // The adapter only borrowed the context; the memory belongs to the bitmap that made it.
    if (m_bitmapAdapter)
        m_bitmapAdapter->DetachNativeBitmap();
    m_bitmapAdapter.reset();
}

void CDrawSurface::SetPenColor(const CRGBColor& color) {
    // Recorded even without a context, since DrawTextLine and the software pens take the colour
    // from here and not from the context.
    m_penColor = color;
    if (m_context)
        m_context->SetStrokeColor(ToNativeColor(color));
}

void CDrawSurface::Stroke(double fromX, double fromY, double toX, double toY) {
    // The half pixel is added here for whole and fractional coordinates alike, so callers must
    // pass theirs unshifted.
    if (m_context)
        m_context->StrokeLine({fromX + kPixelCentre, fromY + kPixelCentre}, {toX + kPixelCentre, toY + kPixelCentre});
}

void CDrawSurface::DrawLine(const C2DPoint& from, const C2DPoint& to) {
    Stroke(from.x, from.y, to.x, to.y);
}

void CDrawSurface::DrawPolyline(const C2DPoint* points, int count) {
    for (int index = 1; index < count; ++index)
        DrawLine(points[index - 1], points[index]);
}

void CDrawSurface::DrawSegments(const C2DPoint* ends, int count) {
    for (int index = 1; index < count; index += 2)
        DrawLine(ends[index - 1], ends[index]);
}

void CDrawSurface::DrawPoint(const C2DPoint& point) {
    // The stroke gets a length of half a pixel instead of zero. With the shift in Stroke, point
    // (3, 4) runs from (4, 4.5) to (3.5, 4.5).
    Stroke(point.x + kPixelCentre, point.y, point.x, point.y);
}

void CDrawSurface::DrawPoints(const C2DPoint* points, int count) {
    for (int index = 0; index < count; ++index)
        DrawPoint(points[index]);
}

void CDrawSurface::DrawRectangle(const C2DRectangle& rectangle) {
    // An empty rectangle has no outermost pixels: its last corner would lie before its first.
    if (rectangle.size.width == 0 || rectangle.size.height == 0)
        return;
    const C2DPoint first = rectangle.origin;
    // Right and bottom are one past the last pixel. Origin (2, 3) with size 4 by 5 gives the last
    // corner (5, 7).
    const C2DPoint last = C2DPoint(rectangle.GetRight(), rectangle.GetBottom()) + C2DVector(-1, -1);
    // DrawLine is virtual, so on a software surface the four sides are drawn by that surface's own
    // pen.
    DrawLine(first, {last.x, first.y});
    DrawLine({last.x, first.y}, last);
    DrawLine(last, {first.x, last.y});
    DrawLine({first.x, last.y}, first);
}

void CDrawSurface::DrawLineF(const C2DFloatPoint& from, const C2DFloatPoint& to) {
    Stroke(from.x, from.y, to.x, to.y);
}

void CDrawSurface::DrawPolylineF(const C2DFloatPoint* points, int count) {
    for (int index = 1; index < count; ++index)
        DrawLineF(points[index - 1], points[index]);
}

void CDrawSurface::DrawSegmentsF(const C2DFloatPoint* ends, int count) {
    for (int index = 1; index < count; index += 2)
        DrawLineF(ends[index - 1], ends[index]);
}

void CDrawSurface::DrawPointF(const C2DFloatPoint& point) {
    Stroke(point.x + kPixelCentre, point.y, point.x, point.y);
}

void CDrawSurface::DrawPointsF(const C2DFloatPoint* points, int count) {
    for (int index = 0; index < count; ++index)
        DrawPointF(points[index]);
}

void CDrawSurface::SetFillColor(const CRGBColor& color) {
    if (m_context)
        m_context->SetFillColor(ToNativeColor(color));
}

void CDrawSurface::FillRectangle(const C2DRectangle& rectangle) {
    // No half pixel is added, because a fill runs between pixel corners. The parameter is const,
    // so a copy is normalized.
    if (m_context)
        m_context->FillRect(ToNative(C2DRectangle(rectangle).Normalize()));
}

void CDrawSurface::DrawNativeImage(const Platform::CNativeImage* image, const C2DRectangle& source,
                                   const C2DRectangle& destination, uint8_t alpha) {
    if (!m_context || !image)
        return;
    DrawUpright(*m_context, destination, [&](const Platform::SDrawRect& area) {
        // Set inside the state that DrawUpright saves and restores, so it is limited to this
        // picture.
        m_context->SetAlpha(ToFraction(alpha));
        m_context->DrawImage(*image, ToNative(source), area);
    });
}

void CDrawSurface::DrawImage(const IImage& image, const C2DPoint& source, const C2DPoint& destination,
                             const C2DSize& size) {
    DrawNativeImage(image.GetNativeImage(), {source, size}, {destination, size}, kOpaque);
}

void CDrawSurface::DrawImageAlpha(const IImage& image, const C2DPoint& source, const C2DPoint& destination,
                                  const C2DSize& size, uint8_t alpha) {
    DrawNativeImage(image.GetNativeImage(), {source, size}, {destination, size}, alpha);
}

void CDrawSurface::DrawImageInRect(const IImage& image, const C2DRectangle& source, const C2DRectangle& destination) {
    DrawNativeImage(image.GetNativeImage(), source, destination, kOpaque);
}

void CDrawSurface::DrawNativeBitmap(const IBitmap& bitmap, const C2DRectangle& source, const C2DRectangle& destination,
                                    uint8_t alpha, bool opaque) {
    // The image is made anew for each call and held only until the drawing is done.
    const Platform::TCountedPtr<Platform::CNativeImage> image(
        CreateBitmapContextImage(bitmap.GetNativeBitmap(), false, nullptr, nullptr));
    // The mark is put on this temporary image, not on the bitmap. It is a promise about the pixels
    // and independent of the alpha passed on.
    if (image && opaque)
        image->MarkOpaque();
    DrawNativeImage(image.get(), source, destination, alpha);
}

void CDrawSurface::DrawBitmap(const IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                              const C2DSize& size) {
    DrawNativeBitmap(bitmap, {source, size}, {destination, size}, kOpaque);
}

void CDrawSurface::DrawBitmapAlpha(const IBitmap& bitmap, const C2DPoint& source, const C2DPoint& destination,
                                   const C2DSize& size, uint8_t alpha) {
    DrawNativeBitmap(bitmap, {source, size}, {destination, size}, alpha);
}

void CDrawSurface::DrawBitmapInRect(const IBitmap& bitmap, const C2DRectangle& source,
                                    const C2DRectangle& destination) {
    DrawNativeBitmap(bitmap, source, destination, kOpaque);
}

void CDrawSurface::DrawOpaqueBitmapInRect(const IBitmap& bitmap, const C2DRectangle& source,
                                          const C2DRectangle& destination) {
    DrawNativeBitmap(bitmap, source, destination, kOpaque, true);
}

void CDrawSurface::DrawLayer(const ILayer& layer, const C2DPoint& destination) {
    const Platform::CNativeLayer* native = layer.GetNativeLayer();
    // Both must be there before DrawUpright, which takes the context by reference and does not
    // check it.
    if (m_context && native)
        DrawUpright(*m_context, {destination, layer.GetSize()},
                    [&](const Platform::SDrawRect& area) { m_context->DrawLayer(*native, area); });
}

void CDrawSurface::DrawLayerAlpha(const ILayer& layer, const C2DPoint& destination, uint8_t alpha) {
    if (!m_context)
        return;
    // DrawLayer has no alpha of its own, so the alpha is set on the context first. The state
    // nested inside DrawLayer inherits it, and the saver ends it.
    const CSurfaceStateSaver saver(*this);
    m_context->SetAlpha(ToFraction(alpha));
    DrawLayer(layer, destination);
}

void CDrawSurface::DrawLayerInRect(const ILayer& layer, const C2DRectangle& destination) {
    if (m_context && layer.GetNativeLayer())
        m_context->DrawLayer(*layer.GetNativeLayer(), ToNative(destination));
}

void CDrawSurface::SetFont(const IFont& font) {
    // The caller's font then keeps the cache entry alive between the short-lived copies of its surfaces.
    font.GetNativeHandle();
    // The clone makes the surface independent of how long the caller's font lives.
    m_font.reset(font.Clone());
}

std::unique_ptr<Platform::CTextLine> CDrawSurface::CreateLineToDraw(const char* text) const {
    // A line that is not null also proves that context and font exist. DrawText, DrawRotatedText
    // and DrawTextLine rely on this and use both without further checks.
    return m_context && m_font ? CreateLine(text, *m_font) : nullptr;
}

void CDrawSurface::DrawTextLine(const Platform::CTextLine& line, Platform::SDrawPoint baseline) {
    // Smoothing is the font's, for its own glyphs: what is drawn afterwards keeps the smoothing that it had before.
    m_context->SaveState();
    m_context->SetAntialias(m_font->GetQuality() != kFontQualityNoAntiAlias);
    m_context->DrawTextLine(line, baseline, ToNativeColor(m_penColor));
    m_context->RestoreState();
}

void CDrawSurface::DrawText(const char* text, const C2DPoint& position) {
    const auto line = CreateLineToDraw(text);
    if (!line)
        return;
    const Platform::SLineBounds bounds = line->GetBounds();
    // The background is filled before the glyphs, which it would otherwise cover.
    if (!m_transparentText)
        FillRectangle({position, GetBoxSize(bounds)});
    // The position is the top of the box but the context wants the baseline, which lies one ascent
    // lower: top 20 and ascent 11.5 give 31.5. The cast is there because braces reject an int
    // where a double is expected.
    DrawTextLine(*line, {static_cast<double>(position.x), position.y + bounds.ascent});
}

void CDrawSurface::DrawRotatedText(const char* text, const C2DRectangle& box, const CTextFormat& format) {
    // A format of several lines gets no line and so draws nothing.
    const auto line = format.IsSingleLine() ? CreateLineToDraw(text) : nullptr;
    if (!line)
        return;
    // Filled before the context is turned, so the background stays level while the text is
    // rotated.
    if (!m_transparentText)
        FillRectangle(box);
    const STextPlacement placement = PlaceText(*line, box.size, m_font->GetEscapement(), format);
    m_context->SaveState();
    // Moving before rotating makes the text turn about the pivot; the other way round, the offset
    // itself would be turned. The baseline is then given relative to the pivot.
    m_context->Translate(box.origin.x + placement.pivot.x, box.origin.y + placement.pivot.y);
    m_context->Rotate(placement.radians);
    DrawTextLine(*line, placement.baseline);
    m_context->RestoreState();
}

C2DSize CDrawSurface::MeasureText(const char* text) const {
    const IFont* font = m_font.get();
    // Needs no context, only a font. Escapement is not applied here; GetTextExtent adds it
    // afterwards.
    const auto line = CreateLine(text, *(font ? font : &GetDefaultSharedFont()));
    return line ? GetBoxSize(line->GetBounds()) : C2DSize();
}

C2DSize CDrawSurface::GetTextExtent(const char* text) const {
    return GetRotatedExtent(MeasureText(text), m_font ? m_font->GetEscapement() : 0);
}

C2DSize CDrawSurface::GetTextExtentEx(const char* text, const CTextFormat& format, int) const {
    // The width limit is ignored, since only a single line is measured; any other format gives an
    // empty size.
    return format.IsSingleLine() ? GetTextExtent(text) : C2DSize();
}

void CDrawSurface::Translate(const C2DVector& vector) {
    if (m_context)
        m_context->Translate(vector.dx, vector.dy);
}

C2DVector CDrawSurface::GetOrigin() const {
    const Platform::SDrawTransform transform = m_context ? m_context->GetTransform() : Platform::SDrawTransform();
    return {-RoundToInt(transform.tx), -RoundToInt(transform.ty)};
}

C2DRectangle CDrawSurface::GetClipBox() const {
    // The box is in user coordinates, so TDIBSurface adds the origin before comparing it with
    // pixels.
    return m_context ? FromNative(m_context->GetClipBox()) : C2DRectangle();
}

void CDrawSurface::Clip(const C2DRectangle& rectangle) {
    if (m_context)
        m_context->ClipToRect(ToNative(rectangle));
}

void CDrawSurface::SaveState() {
    if (m_context)
        m_context->SaveState();
    // Pushed even without a context, so that each save has a colour for its matching restore.
    m_penStack.push_back(m_penColor);
}

void CDrawSurface::RestoreState() {
    if (m_context)
        m_context->RestoreState();
    // A restore without a matching save leaves the pen colour as it is.
    if (m_penStack.empty())
        return;
    // The context is not told the colour again, because its own restored state already brings back
    // the stroke colour.
    m_penColor = m_penStack.back();
    m_penStack.pop_back();
}

IAdaptedDrawSurface* CreateSurfaceForContext(Platform::CDrawContext* context) {
    if (!context)
        return nullptr;
    // Bitmap contexts go to the software surface so that their lines and points are drawn by its
    // pen.
    return context->IsBitmap() ? CreateSoftwareSurface(context) : new CDrawSurface(context);
}

C2DSize ComputeTextExtent(const char* text, const IFont* font, IDrawSurface* surface) {
    // The lambda borrows the text by reference, which is enough because MeasureOn calls it before
    // returning.
    return MeasureOn(surface, font, [&](const IDrawSurface& target) { return target.GetTextExtent(text); });
}

C2DSize ComputeTextExtentEx(const char* text, const CTextFormat& format, int maxWidth, const IFont* font,
                            IDrawSurface* surface) {
    return MeasureOn(surface, font,
                     [&](const IDrawSurface& target) { return target.GetTextExtentEx(text, format, maxWidth); });
}

} // namespace Quarx::Graphics
