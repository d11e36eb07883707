#include "widgets/graphs/GUICurveOverTimeColorMap.h"

#include "widgets/graphs/Plotting.h"

#include <bit>
#include <optional>

namespace Quarx::DataModel::GUIWidgets {

using namespace Plotting;

namespace {

constexpr int kDefaultRefreshPeriod = 50;

} // namespace

CGUICurveOverTimeColorMapDrawer::CGUICurveOverTimeColorMapDrawer(const Controls::ICurveViewer& viewer)
    : CColorMapGraphics(viewer), m_viewer(viewer) {
    m_connections.emplace_back(viewer.GetScaleChangedEvent(), [this] { m_placesValid = false; });
    Reset();
}

void CGUICurveOverTimeColorMapDrawer::ChangeAndReset(int& field, int value) {
    if (std::exchange(field, value) == value)
        return;
    Reset();
    Invalidate();
}

void CGUICurveOverTimeColorMapDrawer::SetPaused(bool paused) {
    if (std::exchange(m_paused, paused) && !paused)
        Reset();
}

void CGUICurveOverTimeColorMapDrawer::Reset() {
    m_stopwatch.Start();
    m_consumedTime = 0;
    m_newestSlice = kEmpty;
    m_writtenSlices = 0;
    m_samples.Clear();
    m_previous.assign(m_ring.samples, 0);
    m_latest.assign(m_ring.samples, 0);
}

Core::C2DRectangle CGUICurveOverTimeColorMapDrawer::ToRectangle(int firstSlice, int slices, int samples) const {
    return IsVertical() ? Core::C2DRectangle(0, firstSlice, samples, slices)
                        : Core::C2DRectangle(firstSlice, 0, slices, samples);
}

bool CGUICurveOverTimeColorMapDrawer::IsTransparent() const {
    // Until every slice of the ring has been written, the unwritten ones show what lies below; a ring that the next
    // drawing makes anew is empty.
    if (m_newestSlice == kEmpty || m_writtenSlices < m_ring.slices)
        return true;
    const auto [ring, allocation] = GetWantedRing();
    return ring != m_ring || allocation != m_allocatedSize;
}

std::pair<CGUICurveOverTimeColorMapDrawer::SRing, Core::C2DSize>
CGUICurveOverTimeColorMapDrawer::GetWantedRing() const {
    const auto [width, height] = GetSize();
    const Controls::CParamViewerConfig& axis = m_viewer.GetXConfigConst();
    const SRing ring{GetSampleCount(IsVertical() ? height : width),
                     GetSampleCount(axis, IsVertical() ? width : height)};
    // Room for all steps, so that zooming, which changes how many are visible, seldom allocates.
    const int room = std::max(ring.samples, ToCount(axis.GetZoomedStepsCount(), CSampleBitmap::kMaxSide));
    return {ring, ToRectangle(0, ring.slices, room).size};
}

bool CGUICurveOverTimeColorMapDrawer::UpdateResolution() {
    auto [ring, allocation] = GetWantedRing();
    const bool reallocated = std::exchange(m_allocatedSize, allocation) != allocation;
    if (reallocated)
        m_samples.Resize(allocation);
    if (m_samples.GetSize() != allocation)
        ring = {};

    if (std::exchange(m_ring, ring) == ring && !reallocated)
        return false;
    Reset();
    return true;
}

void CGUICurveOverTimeColorMapDrawer::OnTimer() {
    if (m_paused)
        return;
    const bool emptied = UpdateResolution();
    if (m_ring.slices < 2 || m_ring.samples < 2 || m_duration <= 0)
        return;
    if (RenderNewSamples() || emptied)
        Invalidate();
}

bool CGUICurveOverTimeColorMapDrawer::RenderNewSamples() {
    // The first slice is drawn, with what it held, from the first tick on.
    const bool started = std::exchange(m_newestSlice, std::max(m_newestSlice, 0)) == kEmpty;
    const double slices = m_ring.slices;
    const double due = std::trunc((m_stopwatch.GetElapsedMilliseconds() - m_consumedTime) / m_duration * slices + 0.5);
    if (due < 1)
        return started;
    m_consumedTime += m_duration * due / slices;
    m_newestSlice = static_cast<int>(std::fmod(m_newestSlice + due, slices));

    SampleCurve();
    // After a stall, whatever is more than one turn old would be overwritten anyway.
    for (int age = 0; age < std::min(due, slices); ++age)
        WriteSlice((m_newestSlice + m_ring.slices - age) % m_ring.slices, (due - age) / due);
    m_writtenSlices = static_cast<int>(std::min(m_writtenSlices + due, slices));
    return true;
}

void CGUICurveOverTimeColorMapDrawer::SampleCurve() {
    std::swap(m_previous, m_latest);
    if (!m_placesValid || m_sampler.GetPlaces().size() != m_latest.size())
        PlaceSamples();
    m_sampler.Evaluate(m_viewer.GetCurve()->GetValue(), m_latest);
    m_viewer.GetYConfigConst().ValuesToPositions(m_latest, true);
    for (double& sample : m_latest)
        sample = std::isnan(sample) ? 0 : sample;
}

void CGUICurveOverTimeColorMapDrawer::PlaceSamples() {
    const double step = 1.0 / (m_ring.samples - 1);
    std::vector<double> places;
    places.reserve(m_latest.size());
    double position = 0;
    for (size_t sample = 0; sample < m_latest.size(); ++sample) {
        places.push_back(m_viewer.GetXConfigConst().PositionToValue(position));
        position += step;
    }
    m_sampler.SetPlaces(std::move(places));
    m_placesValid = true;
}

/// The progress runs from 0 for the previous samples to 1 for the latest.
void CGUICurveOverTimeColorMapDrawer::WriteSlice(int slice, double progress) {
    // Neighbours often have the same level, quiet ones above all: a level the same to the bit as the one before takes
    // its colour.
    std::optional<uint64_t> lastLevel;
    uint32_t pixel = 0;
    for (int index = 0; index < m_ring.samples; ++index) {
        const double level = std::lerp(m_previous[index], m_latest[index], progress);
        if (const auto bits = std::bit_cast<uint64_t>(level); bits != lastLevel) {
            pixel = GetPixelAt(level);
            lastLevel = bits;
        }
        if (IsVertical())
            m_samples.Set(index, slice, pixel);
        else
            m_samples.Set(slice, m_ring.samples - 1 - index, pixel);
    }
}

void CGUICurveOverTimeColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
    UpdateResolution();
    if (m_newestSlice == kEmpty)
        return;
    const auto [width, height] = GetSize();
    const int length = IsVertical() ? height : width;
    const int thickness = IsVertical() ? width : height;

    // The slices up to the newest go to the far end; those of the turn before fill the rest. Every slice written
    // has colours of full alpha, so that a ring written all round is opaque.
    const int newer = m_newestSlice + 1;
    const int newerLength = ToPixel(newer * (static_cast<double>(length) / m_ring.slices));
    const bool opaque = !IsTransparent();
    m_samples.Draw(surface, ToRectangle(0, newer, m_ring.samples),
                   ToRectangle(length - newerLength, newerLength, thickness), opaque);
    m_samples.Draw(surface, ToRectangle(newer, m_ring.slices - newer, m_ring.samples),
                   ToRectangle(0, length - newerLength, thickness), opaque);
}

CGUICurveOverTimeColorMap::CGUICurveOverTimeColorMap(System::ITimerProvider& timers, IConstCaptureCurve* curve)
    : TViewerWidget(curve), m_timers(timers), m_tick(&GetGraphics(), &CGUICurveOverTimeColorMapDrawer::OnTimer) {
    SetRefreshPeriod(kDefaultRefreshPeriod);
}

CGUICurveOverTimeColorMap::~CGUICurveOverTimeColorMap() {
    m_timers.KillTimer(&m_tick, false);
}

void CGUICurveOverTimeColorMap::SetRefreshPeriod(int milliseconds) {
    if (std::exchange(m_refreshPeriod, milliseconds) == milliseconds)
        return;
    m_timers.KillTimer(&m_tick, false);
    m_timers.SetTimer(milliseconds, &m_tick);
}

} // namespace Quarx::DataModel::GUIWidgets
