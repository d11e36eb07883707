#include "widgets/graphs/GUICurveViewer.h"

#include "graphics/surfaces/DrawSurface.h"
#include "widgets/graphs/ChangedAreas.h"
#include "widgets/graphs/Plotting.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>

namespace Quarx::DataModel::GUIWidgets {

using namespace Plotting;
using Core::C2DFloatPoint;
using Core::C2DPoint;
using Core::C2DRectangle;
using Graphics::IDrawSurface;

namespace {

constexpr int kHitTolerance = 2;
/// The value of a sample where the curve is not finite.
constexpr double kNotDrawn = std::numeric_limits<double>::quiet_NaN();
/// How far the pixels of a point may lie from it: anti-aliasing spreads it over its neighbours.
constexpr int kReach = 2;

bool IsSame(double first, double second) {
    return first == second || (std::isnan(first) && std::isnan(second));
}

/// The first index from `index` on at which two sets of samples taken at the same places hold other bits, or the
/// count. Where a sample's bits are the same, so are its point and whether it is drawn: a walk for changes looks at
/// the samples past this alone, which is most of a curve that changed in a piece.
size_t SkipUnchanged(const double* before, const double* after, size_t index, size_t count) {
    while (index < count && std::bit_cast<uint64_t>(before[index]) == std::bit_cast<uint64_t>(after[index]))
        ++index;
    return index;
}

/// The pixel that a coordinate of a placed point falls in: the coordinate rounded down. Placed points lie well inside
/// the range of `int`, where this is what `std::floor` gives, without a call.
int ToPixelBelow(int coordinate) {
    return coordinate;
}

int ToPixelBelow(float coordinate) {
    const auto truncated = static_cast<int>(coordinate);
    return coordinate < static_cast<float>(truncated) ? truncated - 1 : truncated;
}

/// The pixels that a point's drawing may touch.
template <class Point>
C2DRectangle BoxAround(const Point& point) {
    const int x = ToPixelBelow(point.x);
    const int y = ToPixelBelow(point.y);
    return {x - kReach + 1, y - kReach + 1, 2 * kReach, 2 * kReach};
}

/// The pixels that the drawings of two points may touch.
template <class Point>
C2DRectangle BoxAround(const Point& first, const Point& second) {
    const C2DRectangle firstBox = BoxAround(first);
    const C2DRectangle secondBox = BoxAround(second);
    const auto [left, right] = std::minmax(firstBox.origin.x, secondBox.origin.x);
    const auto [top, bottom] = std::minmax(firstBox.origin.y, secondBox.origin.y);
    return {left, top, right - left + 2 * kReach, bottom - top + 2 * kReach};
}

/// The pixels that the drawings of the points included may touch.
template <class Point>
class TBounds {
public:
    void Include(const Point& point) {
        m_left = std::min<float>(m_left, point.x);
        m_right = std::max<float>(m_right, point.x);
        m_top = std::min<float>(m_top, point.y);
        m_bottom = std::max<float>(m_bottom, point.y);
    }

    std::optional<C2DRectangle> GetBox() const {
        if (m_left > m_right)
            return std::nullopt;
        return BoxAround(Point(m_left, m_top), Point(m_right, m_bottom));
    }

private:
    float m_left = std::numeric_limits<float>::max();
    float m_top = m_left;
    float m_right = std::numeric_limits<float>::lowest();
    float m_bottom = m_right;
};

void StrokeSegments(IDrawSurface& surface, const std::vector<C2DPoint>& ends) {
    surface.DrawSegments(ends.data(), static_cast<int>(ends.size()));
}

void StrokeSegments(IDrawSurface& surface, const std::vector<C2DFloatPoint>& ends) {
    surface.DrawSegmentsF(ends.data(), static_cast<int>(ends.size()));
}

void Stroke(IDrawSurface& surface, std::span<const C2DPoint> points) {
    surface.DrawPolyline(points.data(), static_cast<int>(points.size()));
}

void Stroke(IDrawSurface& surface, std::span<const C2DFloatPoint> points) {
    surface.DrawPolylineF(points.data(), static_cast<int>(points.size()));
}

} // namespace

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer)
    : CZoomableGraphics(viewer.GetXConfig(), viewer.GetYConfig()), m_viewer(viewer) {
    ReportExtraPixelsOn(viewer.GetDisplayChangedEvent());
    m_connections.emplace_back(viewer.GetScaleChangedEvent(), [this] { m_places.valid = false; });
    m_changedConnection = FollowChanges();
}

Core::CConnection CCurveGraphics::FollowChanges() {
    return {m_viewer.GetChangedEvent(), [this] { OnCurveChanged(); }};
}

void CCurveGraphics::Sleep() {
    m_changedConnection.Disconnect();
    m_viewer.PauseWhileUnheard();
    m_asleep = true;
}

void CCurveGraphics::WakeUp() {
    if (!std::exchange(m_asleep, false))
        return;
    m_viewer.Resume();
    m_changedConnection = FollowChanges();
}

void CCurveGraphics::Draw(IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    WakeUp();
    m_awaitsDrawing = false;
    m_awaitsWholeRedraw = false;
    const SSamples& samples = GetSamples();
    if (samples.values.empty())
        return;
    surface.SetTransparentText(true);
    surface.SetPenColor(m_color);
    surface.SetPenStyle(m_penStyle);

    if (m_barGraph && m_antiAlias)
        DrawBars<C2DFloatPoint>(surface, samples);
    else if (m_barGraph)
        DrawBars<C2DPoint>(surface, samples);
    else if (m_antiAlias)
        DrawLine<C2DFloatPoint>(surface, samples);
    else
        DrawLine<C2DPoint>(surface, samples);
}

std::optional<CCurveGraphics::SSampling> CCurveGraphics::GetSampling() const {
    const Core::C2DSize size = GetSize();
    if (size.width <= 0 || size.height <= 0)
        return std::nullopt;

    const double steps = m_viewer.GetXConfigConst().GetVisibleStepsCount();
    if (steps == Objects::kContinuousSteps) {
        const auto length = static_cast<float>(GetLength());
        const float rate = std::min(m_sampleRate, static_cast<float>(kMaxSamples) / length);
        const int count = ToCount(length * rate + 0.5, kMaxSamples);
        return count < 2 ? std::nullopt : std::optional(SSampling{count, 1 / rate});
    }
    const int count = ToCount(steps, kMaxSamples);
    if (count < 2 || size.width < 2 || size.height < 2)
        return std::nullopt;
    return SSampling{count, (GetLength() - 1.0) / (count - 1)};
}

double CCurveGraphics::GetValueAtPixel(double offset) const {
    const int last = GetLength() - 1;
    return last > 0 ? m_viewer.GetValueAt(offset / last, m_clamp) : kNotDrawn;
}

void CCurveGraphics::OnCurveChanged() {
    // A drawing that was asked for a redraw and has not been drawn since is out of sight: it takes no samples until it
    // is drawn again, and a hidden one, which is never drawn, asks for its whole redraw only once; at the next change
    // it sleeps until it is drawn.
    if (!m_samples.valid || m_samples.size != GetSize() || m_awaitsDrawing) {
        m_samples.valid = false;
        if (!std::exchange(m_awaitsWholeRedraw, true))
            Invalidate();
        else
            Sleep();
        return;
    }
    std::swap(m_samplesBefore, m_samples);
    TakeSamples(m_samples, &m_samplesBefore);
    if (m_antiAlias)
        InvalidateChanges<C2DFloatPoint>(m_samplesBefore);
    else
        InvalidateChanges<C2DPoint>(m_samplesBefore);
}

const CCurveGraphics::SSamples& CCurveGraphics::GetSamples() {
    if (!m_samples.valid || m_samples.size != GetSize())
        TakeSamples(m_samples);
    return m_samples;
}

template <class Point>
inline Point CCurveGraphics::ToPoint(bool vertical, const Core::C2DSize& size, double offset, double value) {
    if (vertical)
        return {ToCoordinate<Point>(value * (size.width - 1)), ToCoordinate<Point>(offset)};
    return {ToCoordinate<Point>(offset), ToRow<Point>(value, size.height)};
}

void CCurveGraphics::TakeSamples(SSamples& taken, const SSamples* before) {
    taken.size = GetSize();
    taken.baseline = m_viewer.GetYConfigConst().GetDefaultPosition(false);
    taken.vertical = m_viewer.IsVertical();
    taken.valid = true;
    // Every sample and every point of the kind drawn is written again below; the other kind is not kept.
    if (m_antiAlias)
        taken.points.clear();
    else
        taken.floatPoints.clear();
    // On a logarithmic axis a default of 0 lies infinitely far below: the bars then come in over the edge.
    if (m_barGraph && std::isnan(taken.baseline)) {
        taken.offsets.reset();
        taken.curve.clear();
        taken.values.clear();
        taken.points.clear();
        taken.floatPoints.clear();
        return;
    }
    // The curve is evaluated and mapped in the memory of the samples, which a tick walks once a step.
    taken.offsets = GetPlaces();
    taken.curve.resize(taken.offsets->size());
    taken.values.resize(taken.offsets->size());
    m_sampler.Evaluate(m_viewer.GetCurve()->GetValue(), taken.curve);
    // Any change of an axis, the orientation or the settings lays the places out again, so samples taken at the same
    // places were mapped as these are; their points are of the same size and orientation.
    const auto canTakeOver = [&](const auto& points) {
        return before && before->valid && before->offsets == taken.offsets && before->size == taken.size &&
               before->vertical == taken.vertical && before->curve.size() == taken.curve.size() &&
               points.size() == taken.curve.size();
    };
    // A line's points serve both to find what changed and to draw it, and a bar's tips to find what changed, so they
    // are placed once.
    if (m_antiAlias)
        MapSamples<C2DFloatPoint>(taken, before && canTakeOver(before->floatPoints) ? before : nullptr);
    else
        MapSamples<C2DPoint>(taken, before && canTakeOver(before->points) ? before : nullptr);
}

template <class Point>
void CCurveGraphics::MapSamples(SSamples& taken, const SSamples* before) const {
    const size_t count = taken.curve.size();
    taken.GetPoints<Point>().resize(count);
    if (!before) {
        MapValues(taken, 0, count);
        return PlacePoints<Point>(taken, 0, count);
    }
    // Samples the same as those before in shorter runs than this are mapped again with the changed ones around them,
    // which gives the same bits, so that a curve that changed all over is mapped in a few long steps.
    constexpr size_t kShortestTakenOver = 16;
    const double* const curves[2] = {before->curve.data(), taken.curve.data()};
    for (size_t index = 0; index < count;) {
        const size_t changed = SkipUnchanged(curves[0], curves[1], index, count);
        std::copy(before->values.begin() + index, before->values.begin() + changed, taken.values.begin() + index);
        const std::vector<Point>& placed = before->GetPoints<Point>();
        std::copy(placed.begin() + index, placed.begin() + changed, taken.GetPoints<Point>().begin() + index);
        size_t end = changed;
        while (end < count) {
            while (end < count && std::bit_cast<uint64_t>(curves[0][end]) != std::bit_cast<uint64_t>(curves[1][end]))
                ++end;
            const size_t same = SkipUnchanged(curves[0], curves[1], end, count);
            if (same == count || same - end >= kShortestTakenOver)
                break;
            end = same;
        }
        MapValues(taken, changed, end);
        PlacePoints<Point>(taken, changed, end);
        index = end;
    }
}

void CCurveGraphics::MapValues(SSamples& samples, size_t first, size_t last) const {
    if (first == last)
        return;
    std::copy(samples.curve.begin() + first, samples.curve.begin() + last, samples.values.begin() + first);
    const std::span<double> values(samples.values.data() + first, last - first);
    m_viewer.GetYConfigConst().ValuesToPositions(values, m_clamp);
    for (double& value : values)
        if (!std::isfinite(value))
            value = kNotDrawn;
}

template <class Point>
void CCurveGraphics::PlacePoints(SSamples& samples, size_t first, size_t last) {
    Point* point = samples.GetPoints<Point>().data() + first;
    // The samples that are not drawn get a point as well, placed from their NaN and never read, so that the loop does
    // not branch; the orientation and the size are the same for all.
    const auto placeAll = [&](auto vertical) {
        const Core::C2DSize size = samples.size;
        const double* offset = samples.offsets->data() + first;
        const double* value = samples.values.data() + first;
        for (size_t index = first; index < last; ++index)
            *point++ = ToPoint<Point>(vertical, size, *offset++, *value++);
    };
    if (samples.vertical)
        placeAll(std::true_type{});
    else
        placeAll(std::false_type{});
}

const CCurveGraphics::Offsets& CCurveGraphics::GetPlaces() {
    if (m_places.valid && m_places.size == GetSize())
        return m_places.offsets;
    SPlacing placing;
    const std::optional<SSampling> sampling = GetSampling();
    if (sampling && GetLength() >= 2) {
        if (m_barGraph && m_antiAlias)
            PlaceBars<C2DFloatPoint>(placing, sampling->step);
        else if (m_barGraph)
            PlaceBars<C2DPoint>(placing, sampling->step);
        else
            PlaceLine(placing, *sampling);
    }
    // The samples taken before keep the offsets that they were taken at.
    m_places = {std::make_shared<const std::vector<double>>(std::move(placing.offsets)), GetSize(), true};
    m_sampler.SetPlaces(std::move(placing.values));
    return m_places.offsets;
}

void CCurveGraphics::PlaceLine(SPlacing& placing, const SSampling& sampling) {
    placing.offsets.reserve(sampling.count + 1);
    placing.values.reserve(sampling.count + 1);
    double offset = -sampling.step;
    for (int sample = 0; sample < sampling.count; ++sample) {
        offset += sampling.step;
        AddPlace(placing, offset);
    }
    // The line is closed to the edge.
    if (const int edge = GetLength() - 1; offset < edge)
        AddPlace(placing, edge);
}

template <class Point>
void CCurveGraphics::PlaceBars(SPlacing& placing, double step) {
    for (double exact = 0; exact < GetLength(); exact += step)
        AddPlace(placing, ToCoordinate<Point>(exact));
}

void CCurveGraphics::AddPlace(SPlacing& placing, double offset) {
    const int last = GetLength() - 1;
    placing.offsets.push_back(offset);
    placing.values.push_back(m_viewer.GetXConfigConst().PositionToValue(offset / last));
}

template <class Point>
void CCurveGraphics::DrawLine(IDrawSurface& surface, const SSamples& samples) const {
    const SRange drawn = FindSamplesToDraw(samples, surface.GetClipBox(), !m_barGraph);
    if (drawn.GetCount() == 0)
        return Stroke(surface, std::span<const Point>());
    const std::vector<Point>& placed = samples.GetPoints<Point>();
    const std::span<const double> values(samples.values.data() + drawn.first, drawn.GetCount());
    // Where every sample is drawn, the placed points are the line as they stand.
    const auto isDrawn = [](double value) { return !std::isnan(value); };
    if (std::ranges::all_of(values, isDrawn))
        return Stroke(surface, std::span<const Point>(placed.data() + drawn.first, drawn.GetCount()));
    std::vector<Point> points;
    points.reserve(drawn.GetCount());
    for (size_t index = drawn.first; index < drawn.last; ++index)
        if (isDrawn(samples.values[index]))
            points.push_back(placed[index]);
    Stroke(surface, points);
}

template <class Point>
void CCurveGraphics::DrawBars(IDrawSurface& surface, const SSamples& samples) const {
    const SRange drawn = FindSamplesToDraw(samples, surface.GetClipBox(), !m_barGraph);
    const std::vector<Point>& tips = samples.GetPoints<Point>();
    // Every foot lies on the baseline, level with its tip across the axis.
    const Point base = ToPoint<Point>(samples, 0, samples.baseline);
    std::vector<Point> ends;
    ends.reserve(2 * drawn.GetCount());
    for (size_t index = drawn.first; index < drawn.last; ++index) {
        if (std::isnan(samples.values[index]))
            continue;
        const Point& tip = tips[index];
        const Point foot = samples.vertical ? Point(base.x, tip.y) : Point(tip.x, base.y);
        if (tip != foot)
            ends.insert(ends.end(), {foot, tip});
    }
    StrokeSegments(surface, ends);
}

template <class Point>
void CCurveGraphics::InvalidateChanges(const SSamples& before) {
    // Samples taken at the same places share their offsets; places laid out again may still lie where they lay.
    const bool sameOffsets =
        before.offsets == m_samples.offsets || std::ranges::equal(before.GetOffsets(), m_samples.GetOffsets());
    if (!sameOffsets || !IsSame(before.baseline, m_samples.baseline) || before.vertical != m_samples.vertical)
        return Invalidate();
    if (m_barGraph)
        FindBarChanges<Point>(before, m_changedAreas);
    else
        FindLineChanges<Point>(before, m_changedAreas);
    for (const C2DRectangle& area : m_changedAreas.Take()) {
        m_awaitsDrawing = true;
        InvalidateArea(area.Intersect(GetBox()));
    }
}

template <class Point>
void CCurveGraphics::FindLineChanges(const SSamples& before, CChangedAreas& areas) const {
    const auto count = static_cast<int>(m_samples.values.size());
    const double* const values[2] = {before.values.data(), m_samples.values.data()};
    const Point* const points[2] = {before.GetPoints<Point>().data(), m_samples.GetPoints<Point>().data()};
    const auto isDrawn = [&](int set, int index) { return !std::isnan(values[set][index]); };
    const auto isChanged = [&](int index) {
        return isDrawn(0, index) != isDrawn(1, index) || (isDrawn(0, index) && points[0][index] != points[1][index]);
    };
    const auto isDrawnInBoth = [&](int index) { return isDrawn(0, index) && isDrawn(1, index); };
    // The run and its neighbours are gathered in the one walk that finds them.
    TBounds<Point> bounds;
    const auto include = [&](int index) {
        for (int set = 0; set < 2; ++set)
            if (isDrawn(set, index))
                bounds.Include(points[set][index]);
        return index;
    };
    for (int first = 0; first < count; ++first) {
        first = static_cast<int>(SkipUnchanged(values[0], values[1], first, count));
        if (first == count || !isChanged(first))
            continue;
        bounds = {};
        int last = include(first);
        while (last + 1 < count && isChanged(last + 1))
            last = include(last + 1);
        // The segments to the drawn neighbours change with the points, or, where they were not drawn, the ones across.
        for (int from = first; from > 0 && (from == first || !isDrawnInBoth(from));)
            from = include(from - 1);
        for (int to = last; to + 1 < count && (to == last || !isDrawnInBoth(to));)
            to = include(to + 1);
        if (const std::optional<C2DRectangle> box = bounds.GetBox())
            areas.Add(first, *box);
        first = last;
    }
}

template <class Point>
void CCurveGraphics::FindBarChanges(const SSamples& before, CChangedAreas& areas) const {
    const std::vector<Point>& oldTips = before.GetPoints<Point>();
    const std::vector<Point>& newTips = m_samples.GetPoints<Point>();
    const std::span<const double> offsets = m_samples.GetOffsets();
    const size_t count = m_samples.values.size();
    for (size_t index = 0; index < count; ++index) {
        index = SkipUnchanged(before.values.data(), m_samples.values.data(), index, count);
        if (index == count)
            break;
        const bool oldDrawn = !std::isnan(before.values[index]);
        const bool newDrawn = !std::isnan(m_samples.values[index]);
        const Point& oldTip = oldTips[index];
        const Point& newTip = newTips[index];
        if (oldDrawn == newDrawn && (!oldDrawn || oldTip == newTip))
            continue;
        // A bar that grows or shrinks changes between its old and its new tip; one that comes or goes, all along.
        const Point to = oldDrawn && newDrawn ? newTip : ToPoint<Point>(m_samples, offsets[index], m_samples.baseline);
        areas.Add(static_cast<int>(index), BoxAround(oldDrawn ? oldTip : newTip, to));
    }
}

CCurveGraphics::SRange CCurveGraphics::FindSamplesToDraw(const SSamples& samples, const C2DRectangle& clip,
                                                         bool joined) {
    const std::span<const double> offsets = samples.GetOffsets();
    if (clip.IsEmpty() || offsets.empty())
        return {};
    const double start = (samples.vertical ? clip.origin.y : clip.origin.x) - kReach;
    const double end = (samples.vertical ? clip.GetBottom() : clip.GetRight()) + kReach;
    auto first = static_cast<size_t>(
        std::ranges::partition_point(offsets, [&](double offset) { return offset < start; }) - offsets.begin());
    auto last = static_cast<size_t>(
        std::ranges::partition_point(offsets, [&](double offset) { return offset <= end; }) - offsets.begin());
    if (joined) {
        const auto drawn = [&](size_t index) { return !std::isnan(samples.values[index]); };
        while (first != 0)
            if (drawn(--first))
                break;
        while (last != offsets.size())
            if (drawn(last++))
                break;
    }
    return {first, last};
}

bool CCurveGraphics::HitTest(const C2DPoint& point) const {
    const bool vertical = m_viewer.IsVertical();
    const double value = GetValueAtPixel(vertical ? point.y : point.x);
    if (!std::isfinite(value))
        return false;

    // Depths are counted from the edge where the Y axis ends: the top, or the right when vertical.
    const int deepest = (vertical ? GetSize().width : GetSize().height) - 1;
    const int depth = vertical ? deepest - point.x : point.y;
    const int curve = ToPixel(deepest * (1 - value));
    if (!m_barGraph)
        return depth >= curve - kHitTolerance && depth < curve + kHitTolerance;
    const int baseline = ToPixel(deepest * (1 - m_viewer.GetYConfigConst().GetDefaultPosition(false)));
    return depth < baseline ? depth >= curve : depth <= curve;
}

} // namespace Quarx::DataModel::GUIWidgets
