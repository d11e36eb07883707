/*
 * Draws lines and points straight into the pixels of a bitmap context, while other drawing stays
 * with the base class. The public methods, whole and fractional alike, forward to Connect, Pair or
 * Plot, which run their drawing through WithPen. A surface is made for the pixel format that the
 * context reports, and the drawing is skipped if a later context has another format.
 */
#include "graphics/surfaces/BitmapSurface.h"

#include "graphics/NativeGeometry.h"
#include "graphics/bitmaps/Bitmap.h"
#include "graphics/bitmaps/BitmapContext.h"
#include "graphics/bitmaps/DIBIterators.h"
#include "graphics/surfaces/SoftwarePen.h"

namespace Quarx::Graphics {

using Core::C2DFloatPoint;
using Core::C2DPoint;

Core::C2DVector CBitmapSurface::GetOrigin() const {
    // The context counts y from the bottom edge and bitmap rows count from the top, hence the
    // subtraction: with 100 rows, a ty of 90 means row 10.
    const Platform::CDrawContext* context = GetNativeContext();
    if (!context)
        return {};
    const Platform::SDrawTransform transform = context->GetTransform();
    return {RoundToInt(transform.tx), RoundToInt(context->GetPixels().height - transform.ty)};
}

/// Origin and clip live in the context, so a pen is made for each operation from what they are now.
template <class Iterator>
template <class Drawing>
void TDIBSurface<Iterator>::WithPen(Drawing draw) {
    // The iterator reads pixels in one fixed layout, so a context of another format must not reach
    // the pen.
    const Platform::CDrawContext* context = GetNativeContext();
    if (!context || context->GetPixels().format != Iterator::kFormat)
        return;
    const Core::C2DVector origin = GetOrigin();
    // The clip box is in user coordinates. Adding the origin turns it into bitmap coordinates, and
    // the intersection keeps the pen inside the pixel memory.
    const Core::C2DRectangle clip =
        (GetClipBox() + origin).Intersect({Core::C2DPoint(), GetBitmapContextSize(context)});
    if (!clip.IsEmpty())
        draw(TSoftwarePen<Iterator>(context->GetPixels(), GetPenColor(), origin,
                                    {clip.origin.x, clip.origin.y, clip.GetRight() - 1, clip.GetBottom() - 1}));
}

template <class Iterator>
template <class Point>
void TDIBSurface<Iterator>::Connect(const Point* points, int count) {
    // Capturing the pointer without copying the points is enough, because the pen draws before
    // WithPen returns.
    WithPen([=](const auto pen) { pen.DrawPolyline(points, count); });
}

// One pen for all: making a pen reads the clip and the origin from the context, which costs more than a short segment.
template <class Iterator>
template <class Point>
void TDIBSurface<Iterator>::Pair(const Point* ends, int count) {
    WithPen([=](const auto pen) {
        // The index stands on the second end of each pair: 5 ends give 0-1 and 2-3, and fewer than
        // 2 give nothing.
        for (int index = 1; index < count; index += 2)
            pen.DrawLine(ends[index - 1], ends[index]);
    });
}

template <class Iterator>
template <class Point>
void TDIBSurface<Iterator>::Plot(const Point* points, int count) {
    WithPen([=](const auto pen) {
        for (int index = 0; index < count; ++index)
            pen.DrawPoint(points[index]);
    });
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawLine(const C2DPoint& from, const C2DPoint& to) {
    const C2DPoint ends[] = {from, to};
    Connect(ends, 2);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPolyline(const C2DPoint* points, int count) {
    Connect(points, count);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawSegments(const C2DPoint* ends, int count) {
    Pair(ends, count);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPoint(const C2DPoint& point) {
    Plot(&point, 1);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPoints(const C2DPoint* points, int count) {
    Plot(points, count);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawLineF(const C2DFloatPoint& from, const C2DFloatPoint& to) {
    const C2DFloatPoint ends[] = {from, to};
    Connect(ends, 2);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPolylineF(const C2DFloatPoint* points, int count) {
    Connect(points, count);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawSegmentsF(const C2DFloatPoint* ends, int count) {
    Pair(ends, count);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPointF(const C2DFloatPoint& point) {
    Plot(&point, 1);
}

template <class Iterator>
void TDIBSurface<Iterator>::DrawPointsF(const C2DFloatPoint* points, int count) {
    Plot(points, count);
}

// The member bodies are visible only here, so a surface for another iterator needs its own
// instantiation in this list.
template class TDIBSurface<CDIB8MonoIterator>;
template class TDIBSurface<CDIB16BGRIterator>;
template class TDIBSurface<CDIB24BGRIterator>;
template class TDIBSurface<CDIB32BGRIterator>;

IAdaptedDrawSurface* CreateSoftwareSurface(Platform::CDrawContext* context) {
    return context ? CreateForFormat<IAdaptedDrawSurface, TDIBSurface>(context->GetPixels().format, context) : nullptr;
}

IDrawSurface* CreateBitmapSurface(const IBitmap& bitmap) {
    // The surface releases its reference when it dies, so it is given one of its own and the
    // bitmap keeps the one it has.
    return CreateSoftwareSurface(Platform::Retained(AsBitmapContext(bitmap.GetNativeBitmap())));
}

} // namespace Quarx::Graphics
