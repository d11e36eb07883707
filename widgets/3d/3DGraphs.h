#pragma once

#include "widgets/3d/3DObject.h"
#include "widgets/graphs/CurveViewer.h"
#include "widgets/graphs/HSVGradient.h"
#include "widgets/graphs/SurfaceViewer.h"

// The 3D objects that show the model. What they show is borrowed and never null; their viewers and configurations
// bind something else.
namespace Quarx::DataModel::GUIWidgets {

enum E3DDrawStyle : int { k3DPoints = 0, k3DWireframe = 1, k3DSolid = 2 };

/// A surface as a height field, coloured by height, with a vertex at each step of its axes or 128 along one without.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase {
public:
    explicit C3DColorSurface(IConstCaptureSurface* surface);

    Controls::CSurfaceViewer& GetViewer() { return m_viewer; }
    void SetLowColor(const Graphics::CRGBColor& color);
    void SetHighColor(const Graphics::CRGBColor& color);
    /// Takes an E3DDrawStyle; any other number draws solid.
    void SetDrawStyle(int style) { SetAndInvalidate(m_drawStyle, style); }
    int GetDrawStyle() const { return m_drawStyle; }

protected:
    void DrawContent() override;

private:
    struct Vertex {
        double position[3];
        double color[4];
    };

    Vertex Sample(double x, double y) const;

    Controls::CSurfaceViewer m_viewer;
    Graphics::CRGBColor m_lowColor;
    Graphics::CRGBColor m_highColor{255, 255, 255};
    int m_drawStyle = k3DSolid;
    CHSVGradient m_gradient;
    /// The column drawn last, so that each vertex is computed once.
    std::vector<Vertex> m_column;
};

/// Lines in the three planes through the axes' defaults, a step apart or a tenth along an axis without steps.
class C3DGrid : public GUI::OpenGL::C3DObjectBase {
public:
    C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y, const Objects::IConstParamInfo& z);

    Controls::CParamViewerConfig& GetXConfig() { return m_axes[0]; }
    Controls::CParamViewerConfig& GetYConfig() { return m_axes[1]; }
    Controls::CParamViewerConfig& GetZConfig() { return m_axes[2]; }
    void SetColor(const Graphics::CRGBColor& color) { SetAndInvalidate(m_color, color); }

protected:
    void DrawContent() override;

private:
    Controls::CParamViewerConfig m_axes[3];
    Graphics::CRGBColor m_color{225, 225, 225};
};

/// A line whose x and y are the values of two curves and whose z is the position along them, with a translucent band
/// to the axis through the values' defaults.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase {
public:
    C3DXYZCurves(IConstCaptureCurve* xCurve, IConstCaptureCurve* yCurve);

    Controls::CCurveViewer& GetXViewer() { return m_xViewer; }
    Controls::CCurveViewer& GetYViewer() { return m_yViewer; }
    void SetColor(const Graphics::CRGBColor& color) { SetAndInvalidate(m_color, color); }
    /// The number of points; with fewer than two nothing is drawn.
    void SetPositionsCount(int count) { SetAndInvalidate(m_positionsCount, count); }
    int GetPositionsCount() const { return m_positionsCount; }

protected:
    void DrawContent() override;

private:
    void SamplePoints();

    Controls::CCurveViewer m_xViewer;
    Controls::CCurveViewer m_yViewer;
    Graphics::CRGBColor m_color;
    int m_positionsCount = 1024;
    std::vector<std::array<double, 3>> m_points;
};

} // namespace Quarx::DataModel::GUIWidgets
