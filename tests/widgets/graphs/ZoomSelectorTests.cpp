/*
 * Drives a zoom selector with simulated mouse and keys on a light stage and checks the four
 * parameters it writes: zoom and offset for X and Y. Each test makes a gesture in the selector's
 * own pixels, and ExpectView then compares the values and checks that the gesture was counted once
 * and left nothing captured.
 */
#include "datamodel/objects/CaptureParam.h"
#include "tests/support/light/LightStage.h"
#include "tests/widgets/graphs/Graphs.h"
#include "widgets/graphs/GUIXYZoomSelector.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

using namespace Testing;
using Objects::CCaptureParam;

class ZoomSelector : public testing::Test {
protected:
    ZoomSelector() {
        stage.Add(selector, {10, 10, 100, 80});
        selector.GetGraphics().SetColor(kRedColor);
    }

    User::ScreenPoint At(int x, int y) const { return stage.At(10 + x, 10 + y); }

    // Taking the count also resets it, so a test can check several gestures in turn.
    void ExpectView(double zoomX, double offsetX, double zoomY, double offsetY) {
        EXPECT_NEAR(xZoom.GetValue(), zoomX, 1e-4);
        EXPECT_NEAR(xOffset.GetValue(), offsetX, 1e-4);
        EXPECT_NEAR(yZoom.GetValue(), zoomY, 1e-4);
        EXPECT_NEAR(yOffset.GetValue(), offsetY, 1e-4);
        EXPECT_EQ(gestures.Take(), 1);
        EXPECT_FALSE(xZoom.IsCaptured() || xOffset.IsCaptured() || yZoom.IsCaptured() || yOffset.IsCaptured());
    }

    CCaptureParam x{Range(0, 1)}, y{Range(0, 1)};
    CCaptureParam xZoom{Range(1, 8, 1)}, yZoom{Range(1, 3, 1)};
    CCaptureParam xOffset{Range(-1, 2)}, yOffset{Range(-1, 2)};
    CEventCounter gestures{yOffset.GetCaptureEvent()};
    CLightStage stage{{200, 150}};
    CGUIXYZoomSelector selector{&x, &y, &xZoom, &xOffset, &yZoom, &yOffset};
};

// Columns 20 to 69 are 50 of 100, so the X zoom is 2. The offset is (centre * zoom - 0.5) / (zoom
// - 1), with the centre at (20 + 70) / 2 = 45 of 99. Y is measured from the bottom, hence 1 - 20 /
// 79.
TEST_F(ZoomSelector, ADraggedRectangleBecomesTheViewAndDisappears) {
    User::MoveTo(At(20, 10));
    User::Press();
    User::MoveTo(At(69, 29));
    // Stage column 79 is the selector's column 69: the edge is coloured and the inside stays
    // white.
    EXPECT_EQ(stage.PixelAt(79, 30), kRed);
    EXPECT_EQ(stage.PixelAt(78, 30), kWhite);
    EXPECT_DOUBLE_EQ(x.GetValue(), 69.0 / 99);
    User::Release();
    // The Y zoom of 4 is more than its parameter takes.
    ExpectView(2, 45.0 / 99 * 2 - 0.5, 3, ((1 - 20.0 / 79) * 3 - 0.5) / 2);
    EXPECT_EQ(stage.GetSketch(), Sketch(150, std::string(200, 'W')));
}

TEST_F(ZoomSelector, AZoomedViewLetsTheRectangleReachToTheEndOfTheRange) {
    selector.GetXControl().SetZoom(2);
    selector.GetXControl().SetZoomOffset(0.5);
    // The drag ends at stage column 190, beyond the selector but still on the 200 pixels wide
    // stage.
    User::Drag(At(50, 1), At(180, 1));
    // The range ends at pixel 149, and a selection one pixel high leaves Y as it is.
    ExpectView(2, ((100.0 / 99 + 0.5) / 2 * 2 - 0.5), 1, 0);
}

TEST_F(ZoomSelector, ARightClickOrTheResetModifierRestoresTheDefaults) {
    const auto zoomIn = [this] {
        for (CCaptureParam* param : {&xZoom, &xOffset, &yZoom, &yOffset})
            param->SetValue(2);
    };
    zoomIn();
    User::Click(At(30, 30), User::EButton::Right);
    ExpectView(1, 0, 1, 0);

    zoomIn();
    selector.GetMouseControl().SetResetModifierKey(GUI::kModifierControl);
    User::KeyDown("Control_L");
    // Without the modifier these 31 columns would zoom in about 3.2 times.
    User::Drag(At(10, 10), At(40, 40));
    User::KeyUp("Control_L");
    ExpectView(1, 0, 1, 0);
}

} // namespace
} // namespace Quarx::DataModel::GUIWidgets
