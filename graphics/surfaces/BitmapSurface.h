#pragma once

#include "graphics/surfaces/DrawSurface.h"

namespace Quarx::Graphics {

/// A surface over a bitmap context.
class CBitmapSurface : public CDrawSurface {
public:
    using CDrawSurface::CDrawSurface;

    /// The column and the row of the bitmap at which user coordinates start.
    Core::C2DVector GetOrigin() const override;
};

/// A bitmap surface that draws lines and points itself, into the pixels that its context draws everything else into.
/// It exists for the four iterators of `DIBIterators.h`.
template <class Iterator>
class TDIBSurface : public CBitmapSurface {
public:
    using CBitmapSurface::CBitmapSurface;

    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
    void DrawPolyline(const Core::C2DPoint* points, int count) override;
    void DrawSegments(const Core::C2DPoint* ends, int count) override;
    void DrawPoint(const Core::C2DPoint& point) override;
    void DrawPoints(const Core::C2DPoint* points, int count) override;
    void DrawLineF(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override;
    void DrawPolylineF(const Core::C2DFloatPoint* points, int count) override;
    void DrawSegmentsF(const Core::C2DFloatPoint* ends, int count) override;
    void DrawPointF(const Core::C2DFloatPoint& point) override;
    void DrawPointsF(const Core::C2DFloatPoint* points, int count) override;

private:
    template <class Drawing>
    void WithPen(Drawing draw);
    template <class Point>
    void Connect(const Point* points, int count);
    template <class Point>
    void Pair(const Point* ends, int count);
    template <class Point>
    void Plot(const Point* points, int count);
};

/// A new surface for the context's pixel format, which takes over the caller's reference; the caller deletes it.
/// Null, and the reference stays the caller's, unless the context is a bitmap context.
[[nodiscard]] IAdaptedDrawSurface* CreateSoftwareSurface(Platform::CDrawContext* context);

/// A new surface that draws into the bitmap, whose pixels must outlive it; the caller deletes it. Null for an empty
/// bitmap. Origin and clip belong to the bitmap's context, so they outlast the surface unless they are restored.
[[nodiscard]] IDrawSurface* CreateBitmapSurface(const IBitmap& bitmap);

} // namespace Quarx::Graphics
