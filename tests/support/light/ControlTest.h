/*
 * Opens a 400 by 300 window for each test and helps to put widgets into it and click them. `Place`
 * creates a widget inside the window's content; `At` and `Click` work on its native view, so they
 * come after that.
 */
#pragma once

#include "gui/CustomWidget.h"
#include "gui/macos/FrameWindow.h"
#include "tests/support/EventCounter.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/support/gui/ScriptedMenus.h"
#include "tests/support/gui/User.h"

#include <gtest/gtest.h>

namespace Quarx::Testing {

/// An open window for native widgets.
class CControlTest : public testing::Test {
protected:
    void SetUp() override {
        window.SetPosition({100, 100});
        window.SetSize({400, 300});
        // A fatal failure here makes GoogleTest skip the test's body.
        ASSERT_TRUE(window.Create(nullptr));
        window.UpdateZOrder();
        User::Settle();
    }

    GUI::IWidget& GetContent() { return *window.GetContentWidget(); }

    void Place(GUI::CWidget& widget, const Core::C2DPoint& position) {
        widget.SetPosition(position);
        ASSERT_TRUE(widget.CreateForWidget(GetContent()));
        User::Settle();
    }

    static User::ScreenPoint At(const GUI::IWidget& widget, int x, int y) {
        return User::At(widget.GetNativeView(), x, y);
    }

    static void Click(const GUI::IWidget& widget) { User::Click(User::CenterOf(widget.GetNativeView())); }

    // Declared before the window, so destroyed after it.
    CScriptedMenus menus;
    GUI::CFrameWindow window;
};

} // namespace Quarx::Testing
