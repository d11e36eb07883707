/*
 * Draws a coloured height field, a grid and a curve with a band in immediate-mode OpenGL. The
 * constructors follow the change events of the viewers or axes, so a change there invalidates the
 * object. Each DrawContent then reads positions and values afresh. The surface and the grid space
 * their points with Steps, and draw nothing when an axis has fewer than two. Between draws
 * m_column and m_points keep storage, not results to reuse.
 */
#include "widgets/3d/3DGraphs.h"

#include "platform/opengl/OpenGLFunctions.h"
#include "widgets/graphs/Plotting.h"

namespace Quarx::DataModel::GUIWidgets {

namespace GL = Platform::GL;

namespace {

using Controls::CParamViewerConfig;
using Point = std::array<double, 3>;

constexpr int kContinuousSurfaceSteps = 128;
constexpr int kContinuousGridSteps = 11;
/// An integer axis may have billions of steps.
constexpr int kMaxSurfaceSteps = 2048;
/// In steps: it keeps a line that falls on an end, whatever the rounding.
constexpr double kGridTolerance = 0.25;
constexpr float kBandOpacity = 0.5f;

/// Evenly spaced positions along an axis.
struct Steps {
    // The visible steps, if more than one, span a length of 1; otherwise the whole count does.
    // Five visible steps give 1 / (5 - 1) = 0.25, however large the count. With a count below two
    // the spacing stays 0, so callers leave before using it.
    Steps(const CParamViewerConfig& axis, int countIfContinuous) : count(axis.GetZoomedStepsCount()) {
        if (count == Objects::kContinuousSteps)
            count = countIfContinuous;
        const double visible = axis.GetVisibleStepsCount();
        if (count > 1)
            spacing = 1 / ((visible > 1 ? visible : count) - 1);
    }

    /// Covers the same length with fewer steps, if need be.
    void LimitTo(int most) {
        // Scales by the ratio of intervals, not of points, so the last point stays in place: 6142
        // points become 2048 and the spacing grows by 6141 / 2047 = 3.
        if (count > most)
            spacing *= (std::exchange(count, most) - 1.0) / (most - 1);
    }

    int count;
    double spacing = 0;
};

void UseColor(const Graphics::CRGBColor& color, float opacity) {
    constexpr float kPerByte = 1.0f / 255;
    GL::glColor4f(color.red * kPerByte, color.green * kPerByte, color.blue * kPerByte, opacity);
}

// The mode changes only how quads are rasterised, so one vertex loop serves every style.
GLenum ToPolygonMode(int drawStyle) {
    if (drawStyle == k3DPoints)
        return GL_POINT;
    return drawStyle == k3DWireframe ? GL_LINE : GL_FILL;
}

struct GridBox {
    /// The two lines that cross the axis at the position, each along one of the other axes.
    void DrawLinesAcross(size_t axis, double position) const {
        // For axis 0 the lines run along y and then along z; the coordinate left over keeps the
        // origin's value. Vertices come in pairs, so this must run inside glBegin(GL_LINES).
        for (size_t along = 0; along < origin.size(); ++along) {
            if (along == axis)
                continue;
            Point end = origin;
            end[axis] = position;
            for (const Point& corner : {minimum, maximum}) {
                end[along] = corner[along];
                GL::glVertex3dv(end.data());
            }
        }
    }

    void DrawAxis(size_t axis, double spacing) const {
        // One NaN or infinity among the three makes the sum non-finite, so a single test covers
        // them.
        if (!std::isfinite(origin[axis] + minimum[axis] + maximum[axis]))
            return;
        const auto stepsTo = [&](double end) {
            // Step 0 counts too. From 0.5 to 1 with a spacing of 0.1, ceil(5 + 0.25) is 6, so
            // steps 0 to 5 reach the end; ceil(5) alone would lose the last line.
            return Plotting::ToCount(std::ceil(end / spacing + kGridTolerance), Plotting::kMaxSamples);
        };
        for (int step = 0, count = stepsTo(maximum[axis] - origin[axis]); step < count; ++step)
            DrawLinesAcross(axis, origin[axis] + step * spacing);
        // Starts at 1 because the loop above covers the origin itself.
        for (int step = 1, count = stepsTo(origin[axis] - minimum[axis]); step < count; ++step)
            DrawLinesAcross(axis, origin[axis] - step * spacing);
    }

    Point minimum;
    Point maximum;
    Point origin;
};

} // namespace

C3DColorSurface::C3DColorSurface(IConstCaptureSurface* surface) : m_viewer(surface) {
    Follow(m_viewer.GetChangedEvent());
}

void C3DColorSurface::SetLowColor(const Graphics::CRGBColor& color) {
    // The gradient is set before listeners are notified, because drawing takes its colours from
    // there; m_lowColor only tells whether the colour changed.
    m_gradient.SetStartColor(color);
    SetAndInvalidate(m_lowColor, color);
}

void C3DColorSurface::SetHighColor(const Graphics::CRGBColor& color) {
    m_gradient.SetEndColor(color);
    SetAndInvalidate(m_highColor, color);
}

C3DColorSurface::Vertex C3DColorSurface::Sample(double x, double y) const {
    const double height = m_viewer.GetValueAt(x, y, false);
    Vertex vertex{{x, y, height}, {0, 0, 0, GetOpacity()}};
    // Only the colour is clamped; the vertex keeps its height. A height of 1.3 gets the colour at
    // 1, while -0.2, or NaN, which fails the comparison, gets the colour at 0.
    m_gradient.GetColorAtDouble(height > 0 ? std::min(height, 1.0) : 0, vertex.color[0], vertex.color[1],
                                vertex.color[2]);
    return vertex;
}

void C3DColorSurface::DrawContent() {
    Steps columns(m_viewer.GetXConfig(), kContinuousSurfaceSteps);
    Steps rows(m_viewer.GetYConfig(), kContinuousSurfaceSteps);
    if (columns.count < 2 || rows.count < 2)
        return;
    columns.LimitTo(kMaxSurfaceSteps);
    rows.LimitTo(kMaxSurfaceSteps);
    const double left = m_viewer.GetXConfig().GetMinPosition(false);
    const double bottom = m_viewer.GetYConfig().GetMinPosition(false);
    // Column 0 overwrites the whole buffer without drawing a quad, so values left by an earlier
    // draw never show.
    m_column.resize(rows.count);

    // The mode is put back, or the objects that follow would be drawn in this one's style.
    GL::glPushAttrib(GL_POLYGON_BIT);
    GL::glPolygonMode(GL_FRONT_AND_BACK, ToPolygonMode(m_drawStyle));
    GL::glBegin(GL_QUADS);
    for (int column = 0; column < columns.count; ++column) {
        Vertex belowLeft{};
        for (int row = 0; row < rows.count; ++row) {
            const Vertex atLeft =
                std::exchange(m_column[row], Sample(left + column * columns.spacing, bottom + row * rows.spacing));
            // Here atLeft and belowLeft belong to the previous column, m_column[row] and
            // m_column[row - 1] to this one. The corners go round the quad, since another order
            // would make it cross itself. 128 by 128 vertices give 127 by 127 quads.
            if (column > 0 && row > 0) {
                for (const Vertex& corner : {belowLeft, m_column[row - 1], m_column[row], atLeft}) {
                    GL::glColor4dv(corner.color);
                    GL::glVertex3dv(corner.position);
                }
            }
            belowLeft = atLeft;
        }
    }
    GL::glEnd();
    GL::glPopAttrib();
}

C3DGrid::C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y,
                 const Objects::IConstParamInfo& z)
    : m_axes{CParamViewerConfig(x), CParamViewerConfig(y), CParamViewerConfig(z)} {
    for (const CParamViewerConfig& axis : m_axes)
        Follow(axis.GetChangedEvent());
}

void C3DGrid::DrawContent() {
    GridBox box;
    Point spacings;
    for (size_t axis = 0; axis < std::size(m_axes); ++axis) {
        const Steps steps(m_axes[axis], kContinuousGridSteps);
        // The lines across one axis run along the other two, so one unusable axis drops the whole
        // grid. Returning before glBegin leaves no primitive open.
        if (steps.count < 2)
            return;
        spacings[axis] = steps.spacing;
        box.minimum[axis] = m_axes[axis].GetMinPosition(false);
        box.maximum[axis] = m_axes[axis].GetMaxPosition(false);
        box.origin[axis] = m_axes[axis].GetDefaultPosition(false);
    }

    UseColor(m_color, GetOpacity());
    GL::glBegin(GL_LINES);
    for (size_t axis = 0; axis < spacings.size(); ++axis)
        box.DrawAxis(axis, spacings[axis]);
    GL::glEnd();
}

C3DXYZCurves::C3DXYZCurves(IConstCaptureCurve* xCurve, IConstCaptureCurve* yCurve)
    : m_xViewer(xCurve), m_yViewer(yCurve) {
    Follow(m_xViewer.GetChangedEvent());
    Follow(m_yViewer.GetChangedEvent());
}

// Relies on DrawContent having turned away counts below 2, as the fraction divides by count - 1.
void C3DXYZCurves::SamplePoints() {
    const auto getRange = [](const CParamViewerConfig& axis) {
        return std::pair(axis.GetMinPosition(false), axis.GetMaxPosition(false));
    };
    const auto [xFirst, xLast] = getRange(m_xViewer.GetXConfig());
    const auto [yFirst, yLast] = getRange(m_yViewer.GetXConfig());
    const int count = Plotting::ToCount(m_positionsCount, Plotting::kMaxSamples);
    m_points.resize(count);
    for (int index = 0; index < count; ++index) {
        const double fraction = index / (count - 1.0);
        const double alongX = std::lerp(xFirst, xLast, fraction);
        const double alongY = std::lerp(yFirst, yLast, fraction);
        // The curves may cover different ranges, so z is the mean of both positions: 0.2 and 0.4
        // give 0.3.
        m_points[index] = {m_xViewer.GetValueAt(alongX, false), m_yViewer.GetValueAt(alongY, false),
                           (alongX + alongY) / 2};
    }
}

void C3DXYZCurves::DrawContent() {
    if (m_positionsCount < 2)
        return;
    SamplePoints();

    UseColor(m_color, GetOpacity());
    GL::glBegin(GL_LINE_STRIP);
    for (const Point& point : m_points)
        GL::glVertex3dv(point.data());
    GL::glEnd();

    const double axisX = m_xViewer.GetYConfig().GetDefaultPosition(false);
    const double axisY = m_yViewer.GetYConfig().GetDefaultPosition(false);
    UseColor(m_color, GetOpacity() * kBandOpacity);
    // Each pair, axis then curve at the same z, forms a quad with the pair before it, so n points
    // give n - 1 quads.
    GL::glBegin(GL_QUAD_STRIP);
    for (const Point& point : m_points) {
        GL::glVertex3d(axisX, axisY, point[2]);
        GL::glVertex3dv(point.data());
    }
    GL::glEnd();
}

} // namespace Quarx::DataModel::GUIWidgets
