#pragma once

#include "foundation/geometry/Geometry.h"
#include "foundation/geometry/RGBColor.h"
#include "graphics/surfaces/LineClipping.h"
#include "platform/graphics/PixelBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace Quarx::Graphics {

/// Draws lines and points straight into pixel memory, and never outside its clip.
template <class Iterator>
class TSoftwarePen {
public:
    /// The origin is added to every point. The clip is in pixels, lies inside the buffer and is not empty.
    TSoftwarePen(const Platform::SPixelBuffer& pixels, const CRGBColor& color, const Core::C2DVector& origin,
                 const SClipBounds& clip)
        : m_data(pixels.data), m_rowBytes(pixels.rowBytes), m_value(Iterator::Pack(color)),
          m_ink(Iterator::ToInk(m_value)), m_origin(origin), m_clip(clip) {}

    void DrawPoint(const Core::C2DPoint& point) const {
        const int64_t x = int64_t{point.x} + m_origin.dx;
        const int64_t y = int64_t{point.y} + m_origin.dy;
        if (m_clip.Contains(x, y))
            Iterator::Store(At<false>(static_cast<int>(x), static_cast<int>(y)), m_value);
    }

    /// Spreads the point over the four pixels around it, leaving out those on the border of the clip.
    void DrawPoint(const Core::C2DFloatPoint& point) const {
        const auto [x, y] = Move(point);
        if (!(x >= m_clip.left && x < m_clip.right && y >= m_clip.top && y < m_clip.bottom))
            return;
        const int column = static_cast<int>(x);
        const int row = static_cast<int>(y);
        const float right = x - column;
        const float below = y - row;
        Splat(column, row, kFull * (1 - right) * (1 - below));
        Splat(column + 1, row, kFull * right * (1 - below));
        Splat(column, row + 1, kFull * (1 - right) * below);
        Splat(column + 1, row + 1, kFull * right * below);
    }

    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) const {
        const int64_t dx = m_origin.dx;
        const int64_t dy = m_origin.dy;
        ClipAndWalk(TSegment<int64_t>{from.x + dx, from.y + dy, to.x + dx, to.y + dy});
    }

    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) const {
        const Core::C2DFloatPoint first = Move(from);
        const Core::C2DFloatPoint last = Move(to);
        ClipAndWalk(TSegment<float>{first.x, first.y, last.x, last.y});
    }

    /// The segments between neighbouring points, each as `DrawLine` draws it.
    void DrawPolyline(const Core::C2DPoint* points, int count) const {
        for (int index = 1; index < count; ++index)
            DrawLine(points[index - 1], points[index]);
    }

    /// Where a curve steps from column to column, a column where two steps meet takes the whole weight of a column of
    /// one straight line, so that the curve draws that line's pixels where its samples lie on one: blended one after
    /// the other, the two steps' halves would leave it dimmer, most where it lies between two rows, and a nearly flat
    /// curve would look dashed. A steeper segment from a column to the next is walked at once, as it needs no cut and
    /// no test of its pixels.
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) const {
        for (int index = 1; index < count;) {
            const Core::C2DFloatPoint first = Move(points[index - 1]);
            const Core::C2DFloatPoint last = Move(points[index]);
            const float rise = std::abs(last.y - first.y);
            if (IsColumnStep(first, last)) {
                index = DrawColumnSteps(points, index, count, first, last);
            } else if (!IsColumnSegment(first, last)) {
                ClipAndWalk(TSegment<float>{first.x, first.y, last.x, last.y});
                ++index;
            } else {
                if (rise <= kShortLine)
                    WalkSmooth<true, false>(first.y < last.y ? TSegment<float>{first.y, first.x, last.y, last.x}
                                                             : TSegment<float>{last.y, last.x, first.y, first.x});
                else
                    ClipAndWalk(TSegment<float>{first.x, first.y, last.x, last.y});
                ++index;
            }
        }
    }

private:
    static constexpr int kFull = 255;

    /// An offset too small to show in a weight.
    static constexpr float kInvisible = 1.0f / kFull;

    /// The longest smooth line, in pixels along its major axis, that may skip the clip tests.
    static constexpr float kShortLine = 16;

    Core::C2DFloatPoint Move(const Core::C2DFloatPoint& point) const {
        return {point.x + static_cast<float>(m_origin.dx), point.y + static_cast<float>(m_origin.dy)};
    }

    /// The walks see every line with x as its major axis, increasing; `Steep` says that x and y were exchanged.
    template <class T>
    void ClipAndWalk(TSegment<T> line) const {
        // Most segments of a curve are short and lie inside: those need no cut, and the test is cheaper than the call.
        const bool inside = IsInside(line.x0, line.y0) && IsInside(line.x1, line.y1);
        if (!inside && !ClipSegment(line, m_clip))
            return;
        const bool steep = std::abs(line.y1 - line.y0) > std::abs(line.x1 - line.x0);
        if (steep)
            line = {line.y0, line.x0, line.y1, line.x1};
        if (line.x0 > line.x1)
            line = {line.x1, line.y1, line.x0, line.y0};
        if (steep)
            Walk<true>(line);
        else
            Walk<false>(line);
    }

    /// A segment from a whole column to the next, as a curve sampled once a column is made of, that keeps a pixel
    /// away from the clip's edges.
    bool IsColumnSegment(const Core::C2DFloatPoint& first, const Core::C2DFloatPoint& last) const {
        return last.x == first.x + 1 && first.x >= static_cast<float>(m_clip.left + 1) &&
               last.x <= static_cast<float>(m_clip.right - 2) &&
               std::min(first.y, last.y) >= static_cast<float>(m_clip.top + 1) &&
               std::max(first.y, last.y) <= static_cast<float>(m_clip.bottom - 2) && IsWholeColumn(first.x);
    }

    /// A segment from a whole column to the next that rises or falls by a pixel at most, wherever it lies in the
    /// buffer: Wu's walk of it has a half-weight end in each column and nothing between them. Its pixels are tested
    /// one by one, so that the steps draw the same pixels inside a clip however near its edges they lie.
    bool IsColumnStep(const Core::C2DFloatPoint& first, const Core::C2DFloatPoint& last) const {
        constexpr auto kLargestExactCoordinate = static_cast<float>(1 << 24);
        const auto isInBuffer = [](float coordinate) {
            return coordinate >= 0 && coordinate <= kLargestExactCoordinate;
        };
        return last.x == first.x + 1 && std::abs(last.y - first.y) <= 1 && isInBuffer(first.x) && isInBuffer(last.x) &&
               isInBuffer(first.y) && isInBuffer(last.y) && IsWholeColumn(first.x);
    }

    static bool IsWholeColumn(float x) { return static_cast<float>(static_cast<int>(x)) == x; }

    /// The column steps from the first to the last point and on as far as they go; the index past the last of them.
    int DrawColumnSteps(const Core::C2DFloatPoint* points, int index, int count, const Core::C2DFloatPoint& first,
                        const Core::C2DFloatPoint& last) const {
        BlendColumnEnd(first);
        Core::C2DFloatPoint previous = first;
        Core::C2DFloatPoint end = last;
        for (++index; index < count; ++index) {
            const Core::C2DFloatPoint next = Move(points[index]);
            if (!IsColumnStep(end, next))
                break;
            const bool flat = std::abs(end.y - previous.y) < kInvisible && std::abs(next.y - end.y) < kInvisible;
            DrawInnerColumn(end, flat);
            previous = end;
            end = next;
        }
        BlendColumnEnd(end);
        return index;
    }

    /// The end of a column step at the point, as `WalkSmooth` blends it.
    void BlendColumnEnd(const Core::C2DFloatPoint& point) const {
        constexpr float kHalf = 0.5f;
        BlendEnd<false, true>(static_cast<int>(point.x), point.y, kHalf);
    }

    /// Where two column steps meet, as `WalkSmooth` draws a column inside one line, of which the two steps are a part
    /// when they are flat.
    void DrawInnerColumn(const Core::C2DFloatPoint& point, bool flat) const {
        const auto column = static_cast<int>(point.x);
        const auto nearest = static_cast<int>(point.y + 0.5f);
        if (flat && std::abs(point.y - static_cast<float>(nearest)) < kInvisible) {
            if (m_clip.Contains(column, nearest))
                Iterator::Store(At<false>(column, nearest), m_value);
            return;
        }
        const auto minor = static_cast<int>(point.y);
        const int weight = ToWeight(kFull * (point.y - static_cast<float>(minor)));
        Blend<false, true>(column, minor + 1, weight);
        Blend<false, true>(column, minor, kFull - weight);
    }

    template <class T>
    bool IsInside(T x, T y) const {
        return x >= static_cast<T>(m_clip.left) && x <= static_cast<T>(m_clip.right) &&
               y >= static_cast<T>(m_clip.top) && y <= static_cast<T>(m_clip.bottom);
    }

    /// Bresenham's line, stepping through memory rather than computing each pixel's place.
    template <bool Steep>
    void Walk(const TSegment<int64_t>& line) const {
        const int64_t length = line.x1 - line.x0;
        const int64_t rise = std::abs(line.y1 - line.y0);
        const auto rowBytes = static_cast<ptrdiff_t>(m_rowBytes);
        const ptrdiff_t along = Steep ? rowBytes : Iterator::kBytes;
        const ptrdiff_t across = (Steep ? Iterator::kBytes : rowBytes) * (line.y1 > line.y0 ? 1 : -1);
        int64_t error = length / 2;
        ptrdiff_t offset = At<Steep>(static_cast<int>(line.x0), static_cast<int>(line.y0)) - m_data;
        // A straight run, such as a bar of a bar graph, never steps across.
        if (rise == 0) {
            // Locals, because a store through the pixel's address could for all the compiler knows change the members.
            uint8_t* pixel = m_data + offset;
            const uint32_t value = m_value;
#pragma GCC unroll 4
            for (int64_t remaining = length; remaining >= 0; --remaining, pixel += along)
                Iterator::Store(pixel, value);
            return;
        }
        for (int64_t remaining = length; remaining >= 0; --remaining, offset += along) {
            Iterator::Store(m_data + offset, m_value);
            error -= rise;
            if (error < 0) {
                offset += across;
                error += length;
            }
        }
    }

    /// Wu's line. A short line that keeps a pixel away from the clip's edges on every side has all its pixels inside,
    /// and skips testing each; along a long one the sum of the gradient could drift farther.
    template <bool Steep>
    void Walk(const TSegment<float>& line) const {
        const auto [left, top, right, bottom] =
            Steep ? SClipBounds{m_clip.top, m_clip.left, m_clip.bottom, m_clip.right} : m_clip;
        const bool inner = line.x1 - line.x0 <= kShortLine && line.x0 >= static_cast<float>(left + 1) &&
                           line.x1 <= static_cast<float>(right - 2) &&
                           std::min(line.y0, line.y1) >= static_cast<float>(top + 1) &&
                           std::max(line.y0, line.y1) <= static_cast<float>(bottom - 2);
        if (inner)
            WalkSmooth<Steep, false>(line);
        else
            WalkSmooth<Steep, true>(line);
    }

    template <bool Steep, bool Checked>
    void WalkSmooth(const TSegment<float>& line) const {
        const float rise = line.y1 - line.y0;
        const float gradient = line.x1 == line.x0 ? 0 : rise / (line.x1 - line.x0);
        const int first = static_cast<int>(line.x0 + 0.5f);
        const int last = static_cast<int>(line.x1 + 0.5f);
        const float start = (first - line.x0) * gradient + line.y0;
        BlendEnd<Steep, Checked>(first, start, 1 - (line.x0 + 0.5f - first));
        BlendEnd<Steep, Checked>(last, (last - line.x1) * gradient + line.y1, line.x1 + 0.5f - last);

        const int nearest = static_cast<int>(line.y0 + 0.5f);
        if (std::abs(rise) >= kInvisible) {
            BlendRun<Steep, Checked>(first + 1, last, start + gradient, gradient);
        } else if (std::abs(line.y0 - nearest) < kInvisible) {
            for (int major = first + 1; major < last; ++major)
                Iterator::Store(At<Steep>(major, nearest), m_value);
        } else {
            BlendRun<Steep, Checked>(first + 1, last, line.y0, 0);
        }
    }

    template <bool Steep, bool Checked, int Times = 1>
    void BlendEnd(int major, float position, float gap) const {
        const int minor = static_cast<int>(position);
        const float fraction = position - minor;
        Blend<Steep, Checked, Times>(major, minor, ToWeight(kFull * (1 - fraction) * gap));
        Blend<Steep, Checked, Times>(major, minor + 1, ToWeight(kFull * gap * fraction));
    }

    template <bool Steep, bool Checked>
    void BlendRun(int begin, int end, float position, float gradient) const {
        // A copy, whose fields the compiler can keep in registers: a store into pixel memory could for all it knows
        // change the members.
        const TSoftwarePen pen = *this;
        for (int major = begin; major < end; ++major, position += gradient) {
            const int minor = static_cast<int>(position);
            const int weight = ToWeight(kFull * (position - minor));
            pen.Blend<Steep, Checked>(major, minor + 1, weight);
            pen.Blend<Steep, Checked>(major, minor, kFull - weight);
        }
    }

    template <bool Steep, bool Checked, int Times = 1>
    void Blend(int major, int minor, int weight) const {
        if (weight == 0)
            return;
        if (!Checked || (Steep ? m_clip.Contains(minor, major) : m_clip.Contains(major, minor)))
            BlendInto<Times>(At<Steep>(major, minor), weight);
    }

    void Splat(int column, int row, float weight) const {
        if (column > m_clip.left && column < m_clip.right && row > m_clip.top && row < m_clip.bottom)
            BlendInto(At<false>(column, row), ToWeight(weight));
    }

    template <int Times = 1>
    void BlendInto(uint8_t* pixel, int weight) const {
        Iterator::Store(pixel, Iterator::template Blend<Times>(Iterator::Load(pixel), m_ink, weight));
    }

    template <bool Steep>
    uint8_t* At(int major, int minor) const {
        const auto [column, row] = Steep ? std::pair(minor, major) : std::pair(major, minor);
        return m_data + m_rowBytes * static_cast<size_t>(row) + Iterator::kBytes * static_cast<size_t>(column);
    }

    static int ToWeight(float weight) {
        return std::clamp(static_cast<int>(weight), 0, kFull);
    }

    uint8_t* m_data;
    size_t m_rowBytes;
    uint32_t m_value;
    typename Iterator::Ink m_ink;
    Core::C2DVector m_origin;
    SClipBounds m_clip;
};

} // namespace Quarx::Graphics
