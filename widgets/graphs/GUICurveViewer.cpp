#include "widgets/graphs/GUICurveViewer.h"

#include "graphics/surfaces/DrawSurface.h"
#include "widgets/graphs/ChangedAreas.h"
#include "widgets/graphs/Plotting.h"

#include <algorithm>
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

/// The pixels that a point's drawing may touch.
template <class Point>
C2DRectangle BoxAround(const Point& point) {
    const auto x = static_cast<int>(std::floor(point.x));
    const auto y = static_cast<int>(std::floor(point.y));
    return {x - kReach + 1, y - kReach + 1, 2 * kReach, 2 * kReach};
}

/// The pixels that the drawn points from one index to another, of both sets, may touch.
template <class Point, class IsDrawn>
std::optional<C2DRectangle> GetBounds(const std::vector<Point>* const (&points)[2], const IsDrawn& isDrawn, int from,
                                      int to) {
    float left = std::numeric_limits<float>::max();
    float top = left;
    float right = std::numeric_limits<float>::lowest();
    float bottom = right;
    for (int set = 0; set < 2; ++set)
        for (int index = from; index <= to; ++index) {
            if (!isDrawn(set, index))
                continue;
            const Point& point = (*points[set])[index];
            left = std::min<float>(left, point.x);
            right = std::max<float>(right, point.x);
            top = std::min<float>(top, point.y);
            bottom = std::max<float>(bottom, point.y);
        }
    if (left > right)
        return std::nullopt;
    C2DRectangle box = BoxAround(Point(left, top));
    return box.Union(BoxAround(Point(right, bottom)));
}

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
    m_connections.emplace_back(viewer.GetChangedEvent(), [this] { OnCurveChanged(); });
}

void CCurveGraphics::Draw(IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    m_awaitsDrawing = false;
    m_awaitsWholeRedraw = false;
    const SSamples& samples = GetSamples();
    if (samples.samples.empty())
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
    // is drawn again, and a hidden one, which is never drawn, asks for its whole redraw only once.
    if (!m_samples.valid || m_samples.size != GetSize() || m_awaitsDrawing) {
        m_samples.valid = false;
        if (!std::exchange(m_awaitsWholeRedraw, true))
            Invalidate();
        return;
    }
    const SSamples before = std::exchange(m_samples, TakeSamples());
    if (m_antiAlias)
        InvalidateChanges<C2DFloatPoint>(before);
    else
        InvalidateChanges<C2DPoint>(before);
}

const CCurveGraphics::SSamples& CCurveGraphics::GetSamples() {
    if (!m_samples.valid || m_samples.size != GetSize())
        m_samples = TakeSamples();
    return m_samples;
}

template <class Point>
inline Point CCurveGraphics::ToPoint(const SSamples& samples, double offset, double value) {
    if (samples.vertical)
        return {ToCoordinate<Point>(value * (samples.size.width - 1)), ToCoordinate<Point>(offset)};
    return {ToCoordinate<Point>(offset), ToRow<Point>(value, samples.size.height)};
}

CCurveGraphics::SSamples CCurveGraphics::TakeSamples() {
    SSamples taken{.samples = {},
                   .size = GetSize(),
                   .baseline = m_viewer.GetYConfigConst().GetDefaultPosition(false),
                   .vertical = m_viewer.IsVertical(),
                   .valid = true};
    // On a logarithmic axis a default of 0 lies infinitely far below: the bars then come in over the edge.
    if (m_barGraph && std::isnan(taken.baseline))
        return taken;
    const std::vector<SSample>& places = GetPlaces();
    m_values.resize(places.size());
    m_sampler.Evaluate(m_viewer.GetCurve()->GetValue(), m_values);
    m_viewer.GetYConfigConst().ValuesToPositions(m_values, m_clamp);
    taken.samples.resize(places.size());
    for (size_t place = 0; place < places.size(); ++place) {
        const double value = m_values[place];
        taken.samples[place] = {places[place].offset, std::isfinite(value) ? value : kNotDrawn};
    }
    // A line's points serve both to find what changed and to draw it, and a bar's tips to find what changed, so they
    // are placed once.
    if (m_antiAlias)
        PlacePoints<C2DFloatPoint>(taken);
    else
        PlacePoints<C2DPoint>(taken);
    return taken;
}

template <class Point>
void CCurveGraphics::PlacePoints(SSamples& samples) {
    std::vector<Point>& points = samples.GetPoints<Point>();
    points.resize(samples.samples.size());
    for (size_t index = 0; index < points.size(); ++index) {
        const SSample& sample = samples.samples[index];
        if (!std::isnan(sample.value))
            points[index] = ToPoint<Point>(samples, sample);
    }
}

const std::vector<CCurveGraphics::SSample>& CCurveGraphics::GetPlaces() {
    if (m_places.valid && m_places.size == GetSize())
        return m_places.samples;
    m_places = {.samples = {}, .size = GetSize(), .valid = true};
    const std::optional<SSampling> sampling = GetSampling();
    if (sampling && GetLength() >= 2) {
        if (m_barGraph && m_antiAlias)
            PlaceBars<C2DFloatPoint>(sampling->step);
        else if (m_barGraph)
            PlaceBars<C2DPoint>(sampling->step);
        else
            PlaceLine(*sampling);
    }
    std::vector<double> values;
    values.reserve(m_places.samples.size());
    for (const SSample& place : m_places.samples)
        values.push_back(place.value);
    m_sampler.SetPlaces(std::move(values));
    return m_places.samples;
}

void CCurveGraphics::PlaceLine(const SSampling& sampling) {
    m_places.samples.reserve(sampling.count + 1);
    double offset = -sampling.step;
    for (int sample = 0; sample < sampling.count; ++sample) {
        offset += sampling.step;
        AddPlace(offset);
    }
    // The line is closed to the edge.
    if (const int edge = GetLength() - 1; offset < edge)
        AddPlace(edge);
}

template <class Point>
void CCurveGraphics::PlaceBars(double step) {
    for (double exact = 0; exact < GetLength(); exact += step)
        AddPlace(ToCoordinate<Point>(exact));
}

void CCurveGraphics::AddPlace(double offset) {
    const int last = GetLength() - 1;
    m_places.samples.push_back({offset, m_viewer.GetXConfigConst().PositionToValue(offset / last)});
}

template <class Point>
void CCurveGraphics::DrawLine(IDrawSurface& surface, const SSamples& samples) const {
    const std::span<const SSample> drawn =
        FindSamplesToDraw(samples.samples, surface.GetClipBox(), samples.vertical, !m_barGraph);
    if (drawn.empty())
        return Stroke(surface, std::span<const Point>());
    const std::vector<Point>& placed = samples.GetPoints<Point>();
    const auto first = static_cast<size_t>(drawn.data() - samples.samples.data());
    // Where every sample is drawn, the placed points are the line as they stand.
    const auto isDrawn = [](const SSample& sample) { return !std::isnan(sample.value); };
    if (std::ranges::all_of(drawn, isDrawn))
        return Stroke(surface, std::span<const Point>(placed.data() + first, drawn.size()));
    std::vector<Point> points;
    points.reserve(drawn.size());
    for (size_t index = 0; index < drawn.size(); ++index)
        if (isDrawn(drawn[index]))
            points.push_back(placed[first + index]);
    Stroke(surface, points);
}

template <class Point>
void CCurveGraphics::DrawBars(IDrawSurface& surface, const SSamples& samples) const {
    const std::span<const SSample> drawn =
        FindSamplesToDraw(samples.samples, surface.GetClipBox(), samples.vertical, !m_barGraph);
    const std::vector<Point>& tips = samples.GetPoints<Point>();
    const auto first = static_cast<size_t>(drawn.data() - samples.samples.data());
    // Every foot lies on the baseline, level with its tip across the axis.
    const Point base = ToPoint<Point>(samples, 0, samples.baseline);
    std::vector<Point> ends;
    ends.reserve(2 * drawn.size());
    for (size_t index = 0; index < drawn.size(); ++index) {
        if (std::isnan(drawn[index].value))
            continue;
        const Point& tip = tips[first + index];
        const Point foot = samples.vertical ? Point(base.x, tip.y) : Point(tip.x, base.y);
        if (tip != foot)
            ends.insert(ends.end(), {foot, tip});
    }
    StrokeSegments(surface, ends);
}

template <class Point>
void CCurveGraphics::InvalidateChanges(const SSamples& before) {
    const std::vector<SSample>& now = m_samples.samples;
    const bool sameOffsets = std::ranges::equal(before.samples, now, {}, &SSample::offset, &SSample::offset);
    if (!sameOffsets || !IsSame(before.baseline, m_samples.baseline) || before.vertical != m_samples.vertical)
        return Invalidate();
    CChangedAreas areas;
    if (m_barGraph)
        FindBarChanges<Point>(before, areas);
    else
        FindLineChanges<Point>(before, areas);
    for (const C2DRectangle& area : areas.Take()) {
        m_awaitsDrawing = true;
        InvalidateArea(area.Intersect(GetBox()));
    }
}

template <class Point>
void CCurveGraphics::FindLineChanges(const SSamples& before, CChangedAreas& areas) const {
    const std::vector<SSample>& now = m_samples.samples;
    const auto count = static_cast<int>(now.size());
    const std::vector<Point>* const points[2] = {&before.GetPoints<Point>(), &m_samples.GetPoints<Point>()};
    const auto isDrawn = [&](int set, int index) {
        return !std::isnan((set == 0 ? before.samples : now)[index].value);
    };
    const auto isChanged = [&](int index) {
        return isDrawn(0, index) != isDrawn(1, index) ||
               (isDrawn(0, index) && (*points[0])[index] != (*points[1])[index]);
    };
    for (int first = 0; first < count; ++first) {
        if (!isChanged(first))
            continue;
        int last = first;
        while (last + 1 < count && isChanged(last + 1))
            ++last;
        // The segments to the drawn neighbours change with the points, or, where they were not drawn, the ones across.
        const auto isDrawnInBoth = [&](int index) { return isDrawn(0, index) && isDrawn(1, index); };
        int from = first;
        while (from > 0 && (from == first || !isDrawnInBoth(from)))
            --from;
        int to = last;
        while (to + 1 < count && (to == last || !isDrawnInBoth(to)))
            ++to;
        if (const std::optional<C2DRectangle> box = GetBounds(points, isDrawn, from, to))
            areas.Add(first, *box);
        first = last;
    }
}

template <class Point>
void CCurveGraphics::FindBarChanges(const SSamples& before, CChangedAreas& areas) const {
    const std::vector<Point>& oldTips = before.GetPoints<Point>();
    const std::vector<Point>& newTips = m_samples.GetPoints<Point>();
    for (size_t index = 0; index < m_samples.samples.size(); ++index) {
        const SSample& old = before.samples[index];
        const bool oldDrawn = !std::isnan(old.value);
        const bool newDrawn = !std::isnan(m_samples.samples[index].value);
        const Point& oldTip = oldTips[index];
        const Point& newTip = newTips[index];
        if (oldDrawn == newDrawn && (!oldDrawn || oldTip == newTip))
            continue;
        // A bar that grows or shrinks changes between its old and its new tip; one that comes or goes, all along.
        C2DRectangle box = BoxAround(oldDrawn ? oldTip : newTip);
        box.Union(BoxAround(oldDrawn && newDrawn ? newTip : ToPoint<Point>(m_samples, old.offset, m_samples.baseline)));
        areas.Add(static_cast<int>(index), box);
    }
}

std::span<const CCurveGraphics::SSample> CCurveGraphics::FindSamplesToDraw(std::span<const SSample> samples,
                                                                           const C2DRectangle& clip, bool vertical,
                                                                           bool joined) {
    if (clip.IsEmpty())
        return {};
    const double start = (vertical ? clip.origin.y : clip.origin.x) - kReach;
    const double end = (vertical ? clip.GetBottom() : clip.GetRight()) + kReach;
    auto first = std::ranges::partition_point(samples, [&](const SSample& sample) { return sample.offset < start; });
    auto last = std::ranges::partition_point(samples, [&](const SSample& sample) { return sample.offset <= end; });
    if (joined) {
        const auto drawn = [](const SSample& sample) { return !std::isnan(sample.value); };
        while (first != samples.begin())
            if (drawn(*--first))
                break;
        while (last != samples.end())
            if (drawn(*last++))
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
