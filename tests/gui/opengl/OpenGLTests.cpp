/*
 * Checks the rotation arithmetic behind the OpenGL view, then the view itself as the display shows
 * it, by reading pixels back and driving the mouse and keyboard through User. The fixture places
 * one view of 300 by 200 pixels at a distance of 6, on which the expected pixels and pan distances
 * rest. The test of the driver's loading needs a process in which no view has been made yet, so it
 * stands ahead of the tests whose fixture makes one.
 */
#include "gui/opengl/OpenGLWidget.h"
#include "platform/ui/View.h"
#include "tests/support/light/ControlTest.h"

#include <cmath>
#include <fstream>
#include <numbers>

namespace Quarx::GUI::OpenGL {
namespace {

using namespace Testing;

TEST(Rotation, AnglesRebuildTheirMatrixAlsoAtThePoles) {
    constexpr float kQuarter = std::numbers::pi_v<float> / 2;
    const std::array<float, 3> cases[] = {{0, 0, 0}, {0.3f, -1, 2.5f}, {0.4f, kQuarter, 0.9f}, {0.4f, -kQuarter, 0.9f}};
    for (auto [first, second, third] : cases) {
        Matrix matrix;
        MakeRotationMatrix(first, second, third, matrix);
        EXPECT_FLOAT_EQ(matrix[8], -std::sin(second));
        // At a pole this entry is -1 or 1, and one float step outwards puts it beyond what an arc
        // sine takes; GetRotationAngles must still give numbers. The matrices are compared and not
        // the angles, since at a pole many pairs of first and third angle give the same rotation.
        matrix[8] = std::nextafter(matrix[8], 2 * matrix[8]);
        GetRotationAngles(matrix, first, second, third);
        Matrix rebuilt;
        MakeRotationMatrix(first, second, third, rebuilt);
        for (size_t index = 0; index < matrix.size(); ++index)
            EXPECT_NEAR(rebuilt[index], matrix[index], 1e-5) << second << " at " << index;
    }
}

/// Whether the process has mapped a GL driver of the display's (Mesa's are named "..._dri.so").
bool HasGLDriver() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.ends_with("_dri.so"))
            return true;
    }
    return false;
}

class DisplayWithoutGL : public CControlTest {};

TEST_F(DisplayWithoutGL, TheDisplayOpensWithoutTheGLDriverWhichTheFirstOpenGLViewLoadsForItsOwnContext) {
    EXPECT_FALSE(HasGLDriver());
    COpenGLWidget view;
    view.SetSize({300, 200});
    view.SetDefaultTranslationZ(-6);
    view.ResetView();
    Place(view, {10, 10});
    EXPECT_STRNE(view.GetVersion(), "");
    EXPECT_EQ(User::PixelAt(At(view, 220, 100)), 0xFF0000u);
    EXPECT_TRUE(HasGLDriver());
}

class OpenGLView : public CControlTest {
protected:
    void SetUp() override {
        CControlTest::SetUp();
        view.SetSize({300, 200});
        view.SetDefaultTranslationZ(-6);
        view.ResetView();
        Place(view, {10, 10});
    }

    uint32_t PixelAt(int x, int y) { return User::PixelAt(At(view, x, y)); }

    COpenGLWidget view;
    // Built from the view's capture event, so it must be declared after the view.
    CEventCounter captures{view.GetCapture().GetCaptureEvent()};
};

TEST_F(OpenGLView, TheSceneIsUprightAndFollowsTheSizeAndANewView) {
    EXPECT_STRNE(view.GetVersion(), "");
    EXPECT_EQ(std::tuple(PixelAt(2, 2), PixelAt(220, 100)), std::tuple(0u, 0xFF0000u));
    // The pyramid is wide at the bottom only.
    EXPECT_EQ(PixelAt(50, 70), 0u);
    EXPECT_NE(PixelAt(50, 140), 0u);

    view.SetSize({150, 100});
    EXPECT_EQ(std::tuple(PixelAt(110, 10), PixelAt(110, 50)), std::tuple(0u, 0xFF0000u));

    // Taken before CreateForWidget, so that the message goes to the former native view while the
    // new one has to go on drawing.
    const Platform::TRef<Platform::CView> oldView(view.GetNativeView());
    ASSERT_TRUE(view.CreateForWidget(GetContent()));
    Platform::Messages::kLockFocus.Send(oldView.Get());
    EXPECT_EQ(PixelAt(110, 50), 0xFF0000u);
    view.Destroy();
    EXPECT_FALSE(view.MakeCurrent());
}

TEST_F(OpenGLView, ADragTurnsTheSceneInOneGestureAndARightPressRestoresIt) {
    const auto before = User::PixelsOf(view.GetNativeView());
    CEventCounter turns(view.GetRotationYChangedEvent());
    User::Drag(At(view, 150, 100), At(view, 225, 100));
    EXPECT_NE(User::PixelsOf(view.GetNativeView()), before);
    EXPECT_NEAR(view.GetRotationY(), -30, 0.5);
    EXPECT_NEAR(view.GetRotationX(), 0, 0.5);
    EXPECT_GT(turns.Take(), 0);
    EXPECT_EQ(std::tuple(captures.Take(), view.GetCapture().IsCaptured()), std::tuple(1, false));

    User::Click(At(view, 20, 20), User::EButton::Right);
    EXPECT_EQ(User::PixelsOf(view.GetNativeView()), before);
    EXPECT_EQ(std::tuple(turns.Take(), captures.Take()), std::tuple(1, 1));
}

TEST_F(OpenGLView, AControlDragPansWithThePointerAndTheWheelStopsAtItsLimits) {
    User::KeyDown("Control_L");
    User::Drag(At(view, 100, 100), At(view, 140, 120));
    User::KeyUp("Control_L");
    // Half the height, 100 pixels, spans 6 * tan(22.5°) units at the scene's distance, so a pixel
    // is about 0.0249 units: 40 pixels pan by 0.994, and 20 pixels downwards by -0.497. This must
    // be checked before the loop below changes the distance.
    const double unitsPerPixel = 6 * std::tan(DegreesToRadians(22.5f)) / 100;
    EXPECT_NEAR(view.GetTranslationX(), 40 * unitsPerPixel, 1e-3);
    EXPECT_NEAR(view.GetTranslationY(), -20 * unitsPerPixel, 1e-3);

    // A notch moves by 0.3 between the limits -10 and 0: -9.9 stops at -10 instead of -10.2, and
    // -0.1 at 0 instead of 0.2.
    const struct {
        float from;
        int notches;
        float to;
    } cases[] = {{-5, 1, -5.3f}, {-9.9f, 1, -10}, {-0.1f, -1, 0}};
    for (const auto& [from, notches, to] : cases) {
        view.SetTranslationZ(from);
        User::Scroll(At(view, 50, 50), notches);
        EXPECT_FLOAT_EQ(view.GetTranslationZ(), to);
    }
    EXPECT_FALSE(view.GetCapture().IsCaptured());
}

} // namespace
} // namespace Quarx::GUI::OpenGL
