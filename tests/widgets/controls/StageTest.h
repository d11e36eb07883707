/*
 * Gives widget tests a real stage and simulated mouse and keyboard input, translating widget
 * coordinates into stage points so that tests need not know where the widget lies.
 */
#pragma once

#include "tests/support/light/LightStage.h"
#include "tests/widgets/controls/Controls.h"

namespace Quarx::Testing {

/// A window for one widget, whose corner lies at (20, 20), with the pointer beside it.
class StageTest : public testing::Test {
protected:
    static constexpr int kCorner = 20;

    StageTest() { User::MoveTo(Beside()); }

    void Place(GUI::ILightWidget& widget, const Core::C2DSize& size = {40, 40}) {
        m_stage.Add(widget, {{kCorner, kCorner}, size});
    }

    /// In the widget's coordinates.
    User::ScreenPoint At(int x = 10, int y = 10) const { return m_stage.At(kCorner + x, kCorner + y); }
    // In stage coordinates, unlike At, and clear of widgets that end before 190.
    User::ScreenPoint Beside() const { return m_stage.At(190, 190); }
    uint32_t PixelAt(int x = 10, int y = 10) const { return m_stage.PixelAt(kCorner + x, kCorner + y); }

    // Leaves the button down, so the test has to release it.
    void PressAt(User::ScreenPoint point) {
        User::MoveTo(point);
        User::Press();
    }

    void ClickWith(const char* modifier, User::ScreenPoint point) {
        User::KeyDown(modifier);
        User::Click(point);
        User::KeyUp(modifier);
    }

    CLightStage m_stage{{200, 200}};
};

} // namespace Quarx::Testing
