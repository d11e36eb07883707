#pragma once

#include "foundation/system/PreciseCPUWatch.h"
#include "foundation/system/TimerProvider.h"
#include "math/tables/FunctionSampler.h"
#include "widgets/graphs/ColorMapGraphics.h"
#include "widgets/graphs/CurveViewer.h"
#include "widgets/graphs/GraphWidget.h"

#include <utility>

namespace Quarx::DataModel::GUIWidgets {

/// Shows the recent history of a curve. Each tick colours the curve into a ring of slices, columns or rows, which
/// scrolls so that the newest is at the right or bottom edge. A change of size or resolution empties the ring.
class CGUICurveOverTimeColorMapDrawer : public CColorMapGraphics {
public:
    explicit CGUICurveOverTimeColorMapDrawer(const Controls::ICurveViewer& viewer);

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    /// Opaque once every slice of the ring has been written.
    bool IsTransparent() const override;

    /// An EOrientation: the direction in which time runs.
    void SetOrientation(int orientation) { ChangeAndReset(m_orientation, orientation); }
    /// The time that the whole map covers.
    void SetDuration(int milliseconds) { ChangeAndReset(m_duration, milliseconds); }
    /// Pausing keeps the picture; resuming empties it.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    void Reset();

    /// [main] Writes the slices that have come due, interpolating those that were skipped, and asks for a redraw when
    /// the picture changed: a tick that comes before the next slice is due leaves it as it was.
    void OnTimer();

private:
    struct SRing {
        bool operator==(const SRing&) const = default;

        int slices = 0;
        int samples = 0; ///< In each slice.
    };

    static constexpr int kEmpty = -1;

    bool IsVertical() const { return m_orientation == kVertical; }
    Core::C2DRectangle ToRectangle(int firstSlice, int slices, int samples) const;
    /// The ring for the size and the scales, and the size of the bitmap that holds it.
    std::pair<SRing, Core::C2DSize> GetWantedRing() const;
    void ChangeAndReset(int& field, int value);
    /// True when the ring was emptied.
    bool UpdateResolution();
    /// True when a slice was written.
    bool RenderNewSamples();
    void SampleCurve();
    /// The values on the X axis at each sample of a slice, for as long as the scales and the resolution stay.
    void PlaceSamples();
    void WriteSlice(int slice, double progress);

    const Controls::ICurveViewer& m_viewer;
    int m_orientation = kHorizontal;
    int m_duration = 5000;
    bool m_paused = false;

    SRing m_ring;
    Core::C2DSize m_allocatedSize;
    int m_newestSlice = kEmpty;
    /// How many slices have been written since the ring was emptied, at most all of them.
    int m_writtenSlices = 0;
    std::vector<double> m_previous;
    std::vector<double> m_latest;
    Math::CFunctionSampler m_sampler;
    bool m_placesValid = false;
    System::CPreciseCPUWatch m_stopwatch;
    /// The milliseconds on the stopwatch that the written slices stand for.
    double m_consumedTime = 0;
};

/// The scrolling colour map of one curve.
class CGUICurveOverTimeColorMap : public TViewerWidget<Controls::CCurveViewer, CGUICurveOverTimeColorMapDrawer> {
public:
    /// The timers must tick on the UI thread, as those of a skin's model do, and outlive the widget.
    CGUICurveOverTimeColorMap(System::ITimerProvider& timers, IConstCaptureCurve* curve);
    ~CGUICurveOverTimeColorMap() override;

    void SetRefreshPeriod(int milliseconds);

private:
    System::ITimerProvider& m_timers;
    Core::TCommand<CGUICurveOverTimeColorMapDrawer> m_tick;
    int m_refreshPeriod = 0;
};

} // namespace Quarx::DataModel::GUIWidgets
