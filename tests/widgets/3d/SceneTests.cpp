/*
 * Each test adds objects to the root of a scene, changes them or their data, and checks the result
 * in one of two ways. CenterPixel reads the middle of the viewer from the screen, and RecordLines
 * draws the root in OpenGL's feedback mode to get exact coordinates. An event counter on the root
 * tells how many redraws a change asks for.
 */
#include "datamodel/objects/CaptureSurface.h"
#include "tests/support/light/ControlTest.h"
#include "tests/widgets/graphs/Graphs.h"
#include "widgets/3d/3DGraphs.h"
#include "widgets/3d/GUI3DObjectViewer.h"

#include <GL/gl.h>

namespace Quarx::DataModel::GUIWidgets {
namespace {

using namespace GUI::OpenGL;
using namespace Testing;

using Point = std::array<float, 3>;
using Primitives = std::vector<std::vector<Point>>;

// A surface over x and y from 0 to 1, whose formula can be replaced while scene objects show it.
struct CTestSurface : Objects::CCaptureSurface {
    explicit CTestSurface(const char* formula) {
        GetInfo().SetXInfo(Range(0, 1));
        GetInfo().SetYInfo(Range(0, 1));
        GetInfo().SetZInfo(Range(0, 1));
        Set(formula);
    }

    void Set(const char* formula) {
        SetValue(*Math::CBinaryFunctionFormulaBuilder("x", "y").BuildFromFormula(formula));
    }
};

class Scene : public CControlTest {
protected:
    void SetUp() override {
        CControlTest::SetUp();
        viewer.SetSize({200, 200});
        // Moves the middle of the unit square to the centre of the view, and the scene 3 units
        // away from the eye.
        viewer.SetTranslationX(-0.5f);
        viewer.SetTranslationY(-0.5f);
        viewer.SetTranslationZ(-3);
        Place(viewer, {0, 0});
    }

    template <class Object, class... Arguments>
    Object& Add(Arguments&&... arguments) {
        // The new object is handed to the root as a raw pointer, and the test keeps a reference to
        // it for its changes.
        auto* object = new Object(std::forward<Arguments>(arguments)...);
        root->AddChild(object);
        return *object;
    }

    uint32_t CenterPixel() { return User::PixelAt(At(viewer, 100, 100)); }

    /// The lines that the scene hands to OpenGL, in hundredths of the model's unit.
    Primitives RecordLines() {
        constexpr int kReach = 400;
        std::vector<float> record(100000);
        EXPECT_TRUE(viewer.MakeCurrent());
        // The viewport of 800 pixels shows 8 units, so a unit is 100 pixels and the origin lies at
        // pixel 400. A point at x = 0.5 arrives as 450 and is recorded as 50.
        glViewport(0, 0, 2 * kReach, 2 * kReach);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Near and far are swapped so that depth grows with z: z = 0.5 gives the depth 0.5625, and
        // (2 * 0.5625 - 1) * 400 = 50.
        glOrtho(-4, 4, -4, 4, 4, -4);
        glMatrixMode(GL_MODELVIEW);
        // OpenGL needs the buffer before it enters feedback mode.
        glFeedbackBuffer(static_cast<int>(record.size()), GL_3D, record.data());
        glRenderMode(GL_FEEDBACK);
        root->Draw();
        // Leaving feedback mode answers the number of values written, or a negative number if the
        // buffer was too small, in which case no line is read.
        const int length = glRenderMode(GL_RENDER);
        viewer.ClearCurrent();

        Primitives lines;
        for (const float* value = record.data(); value < record.data() + length;) {
            // A polygon is its token, a count of vertices and three values for each, and is
            // skipped. Any other token is taken for a line with two vertices, so the objects drawn
            // may yield nothing but lines and polygons.
            if (*value++ == GL_POLYGON_TOKEN) {
                value += 1 + 3 * static_cast<int>(*value);
                continue;
            }
            for (auto& line = lines.emplace_back(); line.size() < 2; value += 3)
                line.push_back({std::round(value[0] - kReach), std::round(value[1] - kReach),
                                std::round((2 * value[2] - 1) * kReach)});
        }
        return lines;
    }

    // Members are destroyed in reverse order, so the viewer goes before the surface and the curves
    // whose addresses the scene's objects were given.
    CTestSurface surface{"0"};
    CTestCurve rising{"x"};
    CTestCurve level{"0.25"};
    const CParamInfo axis = Range(0, 1, 0.5);
    C3DCompositeObject* root = new C3DCompositeObject;
    CGUI3DObjectViewer viewer{root};
};

TEST_F(Scene, AChangeOfASurfaceRedrawsTheViewerUnlessItIsHidden) {
    auto& field = Add<C3DColorSurface>(&surface);
    field.SetLowColor(kRedColor);
    field.SetHighColor(kBlueColor);
    EXPECT_EQ(CenterPixel(), 0xFF0000u);
    // The value lies above the range of 0 to 1 and takes the high colour.
    surface.Set("1.5");
    EXPECT_EQ(CenterPixel(), 0x0000FFu);

    field.SetVisible(false);
    EXPECT_EQ(CenterPixel(), 0u);
    // Counts from here on, after the hiding itself, which does need a redraw.
    CEventCounter redraws(root->GetChangedEvent());
    surface.Set("0.5");
    field.SetOpacity(0.5f);
    EXPECT_EQ(redraws.Take(), 0);

    field.SetVisible(true);
    // The shift drops blue and leaves red and green. A result of 128 means no red and half of
    // green: the colour at 0.5, half opaque over black.
    EXPECT_NEAR(CenterPixel() >> 8, 128, 1);
    root->SetVisible(false);
    EXPECT_EQ(CenterPixel(), 0u);
}

TEST_F(Scene, AWireframeSurfaceLeavesTheNextObjectFilled) {
    auto& field = Add<C3DColorSurface>(&surface);
    field.SetLowColor(kRedColor);
    // With two steps each way the wireframe has no line through the centre.
    field.GetViewer().GetXConfig().SetStepsCount(2);
    field.GetViewer().GetYConfig().SetStepsCount(2);
    field.SetDrawStyle(k3DWireframe);
    EXPECT_EQ(CenterPixel(), 0u);

    Core::CLambdaCommand square([] {
        glColor3f(0, 1, 0);
        glRectf(-0.1f, -0.1f, 0.1f, 0.1f);
    });
    auto& scripted = Add<C3DGLScriptObject>(&square);
    // The square lies just above the surface. If the wireframe's mode were still on, its centre
    // would stay black.
    scripted.SetPosition(0.5f, 0.5f, 0.1f);
    EXPECT_EQ(CenterPixel(), 0x00FF00u);
    scripted.Disconnect();
    scripted.Invalidate();
    EXPECT_EQ(CenterPixel(), 0u);
}

TEST_F(Scene, AGridHasTwoLinesAtEachStepOfEachFiniteAxis) {
    auto& grid = Add<C3DGrid>(axis, axis, axis);
    grid.GetZConfig().SetStepsCount(3);
    const Primitives lines = RecordLines();
    // X and Y have 11 steps and Z has 3, which makes 50 lines. The two samples below are a line at
    // z = 0.5 on the side x = 0, and one at x = 0.5 on the side z = 1.
    EXPECT_EQ(lines.size(), 2u * (11 + 11 + 3));
    for (const Primitives::value_type& line : Primitives{{{0, 0, 50}, {0, 100, 50}}, {{50, 0, 100}, {50, 100, 100}}})
        EXPECT_EQ(std::ranges::count(lines, line), 1);

    const CParamInfo fromZero = Range(1, 100, 0);
    grid.GetXConfig().SetParamInfo(fromZero);
    grid.GetXConfig().SetLogScale(true);
    // X adds no lines on this scale, which leaves at most 28.
    EXPECT_LE(RecordLines().size(), 2u * (11 + 3));
    grid.GetYConfig().SetStepsCount(1);
    EXPECT_EQ(RecordLines().size(), 0u);
}

TEST_F(Scene, TwoCurvesGiveOneLineThroughSpaceWithAHalfOpaqueBand) {
    auto& curves = Add<C3DXYZCurves>(&rising, &level);
    curves.SetColor(kGreenColor);
    curves.SetPositionsCount(3);
    // Half of green over black, from the band. The band consists of polygons, so RecordLines
    // leaves it out and finds the two segments between the three positions.
    EXPECT_NEAR(User::PixelAt(At(viewer, 90, 127)) >> 8, 128, 1);
    EXPECT_EQ(RecordLines(), (Primitives{{{0, 25, 0}, {50, 25, 50}}, {{50, 25, 50}, {100, 25, 100}}}));

    CEventCounter redraws(root->GetChangedEvent());
    level.Set("0.5");
    curves.SetPositionsCount(1);
    // One redraw for the new formula and one for the new count. A single position has no segment
    // to draw.
    EXPECT_EQ(redraws.Take(), 2);
    EXPECT_EQ(RecordLines().size(), 0u);
}

} // namespace
} // namespace Quarx::DataModel::GUIWidgets
