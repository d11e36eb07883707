#pragma once

#include "foundation/geometry/RGBColor.h"
#include "math/tables/FunctionSampler.h"
#include "widgets/graphs/ChangedAreas.h"
#include "widgets/graphs/CurveViewer.h"
#include "widgets/graphs/GraphGraphics.h"
#include "widgets/graphs/GraphWidget.h"

#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

namespace Quarx::DataModel::GUIWidgets {

/// Draws a curve as a line, or as bars that start at the Y axis's default. Samples that are not finite are left out.
/// It keeps the samples that it drew last: a change of the curve asks for a redraw of only the parts whose pixels
/// move, and none when no pixel does, and a redraw of a part takes no new samples.
class CCurveGraphics : public CZoomableGraphics {
public:
    explicit CCurveGraphics(Controls::ICurveViewer& viewer);

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
    /// Hits the bars, or the line within two pixels.
    bool HitTest(const Core::C2DPoint& point) const override;

    void SetColor(const Graphics::CRGBColor& color) { SetAndInvalidate(m_color, color); }
    void SetPenStyle(int style) { SetAndInvalidate(m_penStyle, style); }
    void SetBarGraph(bool bars) { SetAndResample(m_barGraph, bars); }
    /// Keeps values beyond the Y range at the edge.
    void SetClamp(bool clamp) { SetAndResample(m_clamp, clamp); }
    /// Samples per pixel along a continuous X axis. An axis with steps is sampled once a step.
    void SetSampleRate(float rate) { SetAndResample(m_sampleRate, rate); }
    void SetAntiAlias(bool antiAlias) { SetAndResample(m_antiAlias, antiAlias); }
    bool IsAntiAlias() const { return m_antiAlias; }

private:
    struct SSampling {
        int count;
        double step; ///< Pixels.
    };

    /// Where the samples lie along the X axis, in pixels. Made anew whenever the places change, and shared by every
    /// set of samples taken there, so that two sets taken at the same places hold the same one.
    using Offsets = std::shared_ptr<const std::vector<double>>;

    /// What the drawing is made from; it is still right while `size` and `baseline` are.
    struct SSamples {
        Offsets offsets;
        /// The curve at each offset, before it is mapped to the Y axis.
        std::vector<double> curve;
        /// The curve's position on the Y axis at each offset: NaN where not finite.
        std::vector<double> values;
        /// Where each sample is drawn, the point of a line or the tip of a bar, in whole or in fractional pixels as
        /// the curve is drawn; a point of its own where the sample is not drawn.
        std::vector<Core::C2DPoint> points{};
        std::vector<Core::C2DFloatPoint> floatPoints{};
        Core::C2DSize size;
        double baseline = 0; ///< Where the bars start.
        bool vertical = false;
        bool valid = false;

        std::span<const double> GetOffsets() const {
            return offsets ? std::span<const double>(*offsets) : std::span<const double>();
        }
        template <class Point>
        std::vector<Point>& GetPoints() {
            if constexpr (std::is_same_v<Point, Core::C2DPoint>)
                return points;
            else
                return floatPoints;
        }
        template <class Point>
        const std::vector<Point>& GetPoints() const {
            if constexpr (std::is_same_v<Point, Core::C2DPoint>)
                return points;
            else
                return floatPoints;
        }
    };

    /// The places of the samples: valid while the scales, the size and the settings stay.
    struct SPlaces {
        Offsets offsets;
        Core::C2DSize size;
        bool valid = false;
    };

    /// Places being laid out: their offsets, each with the value on the X axis there, which the sampler keeps.
    struct SPlacing {
        std::vector<double> offsets;
        std::vector<double> values;
    };

    /// The samples of a set that a drawing needs, as indices: those that may reach into a clip.
    struct SRange {
        size_t first = 0;
        size_t last = 0;
        size_t GetCount() const { return last - first; }
    };

    template <class T>
    void SetAndResample(T& setting, const T& value) {
        m_samples.valid = false;
        m_places.valid = false;
        SetAndInvalidate(setting, value);
    }

    /// The extent along the X axis.
    int GetLength() const { return m_viewer.IsVertical() ? GetSize().height : GetSize().width; }
    std::optional<SSampling> GetSampling() const;
    double GetValueAtPixel(double offset) const;

    void OnCurveChanged();
    Core::CConnection FollowChanges();
    /// Until the drawing is drawn again, which takes the curve anew, its changes reach neither the drawing nor, where
    /// nothing else listens, its viewer: a tick then touches nothing of a hidden graph.
    void Sleep();
    void WakeUp();
    /// The samples for the present size and settings, taken again only when they are stale.
    const SSamples& GetSamples();
    /// Fills the samples in place, in the memory that they hold. Where the curve is the same to the bit as in the
    /// samples taken before at the same places, their positions and points are taken over rather than mapped again.
    void TakeSamples(SSamples& taken, const SSamples* before = nullptr);
    /// Maps the curve of the samples to positions and points, or takes them over from those before where the curve
    /// is the same, which are null where none can be taken over.
    template <class Point>
    void MapSamples(SSamples& taken, const SSamples* before) const;
    /// Maps the curve of the samples from the first to the last to positions.
    void MapValues(SSamples& samples, size_t first, size_t last) const;
    /// Where the samples lie.
    const Offsets& GetPlaces();
    void PlaceLine(SPlacing& placing, const SSampling& sampling);
    template <class Point>
    void PlaceBars(SPlacing& placing, double step);
    void AddPlace(SPlacing& placing, double offset);
    /// Places the points of the samples from the first to the last.
    template <class Point>
    static void PlacePoints(SSamples& samples, size_t first, size_t last);
    template <class Point>
    void InvalidateChanges(const SSamples& before);
    template <class Point>
    void FindLineChanges(const SSamples& before, CChangedAreas& areas) const;
    template <class Point>
    void FindBarChanges(const SSamples& before, CChangedAreas& areas) const;
    /// The samples whose drawing may reach into the clip. A line also needs the nearest drawn ones on either side,
    /// from which its segments come in.
    static SRange FindSamplesToDraw(const SSamples& samples, const Core::C2DRectangle& clip, bool joined);

    /// Where a sample of those samples is drawn.
    template <class Point>
    static Point ToPoint(const SSamples& samples, double offset, double value) {
        return ToPoint<Point>(samples.vertical, samples.size, offset, value);
    }
    template <class Point>
    static Point ToPoint(bool vertical, const Core::C2DSize& size, double offset, double value);
    template <class Point>
    void DrawLine(Graphics::IDrawSurface& surface, const SSamples& samples) const;
    template <class Point>
    void DrawBars(Graphics::IDrawSurface& surface, const SSamples& samples) const;

    Controls::ICurveViewer& m_viewer;
    SSamples m_samples;
    /// The samples before the latest change, kept with their memory for the next one.
    SSamples m_samplesBefore;
    SPlaces m_places;
    /// Evaluates the curve at the places' values on the X axis.
    Math::CFunctionSampler m_sampler;
    /// Kept with its memory from one change to the next.
    CChangedAreas m_changedAreas;
    bool m_awaitsDrawing = false;
    /// A change asked for a redraw of all of it, which has not been drawn since.
    bool m_awaitsWholeRedraw = false;
    Graphics::CRGBColor m_color;
    int m_penStyle = 0;
    float m_sampleRate = 1;
    bool m_barGraph = false;
    bool m_clamp = false;
    bool m_antiAlias = false;
    /// The curve's changes reach the drawing through this while it is awake.
    Core::CConnection m_changedConnection;
    bool m_asleep = false;
};

/// The graph of one curve.
class CGUICurveViewer : public TViewerWidget<Controls::CCurveViewer, CCurveGraphics> {
public:
    explicit CGUICurveViewer(IConstCaptureCurve* curve) : TViewerWidget(curve) {}
};

} // namespace Quarx::DataModel::GUIWidgets
