/*
 * Provides the window, the probe widget and the event counter that the native GUI tests share. A
 * probe turns its input into short text entries and shows a banner whose colours tell by a single
 * pixel what was painted where. Tests therefore compare log strings and pixels instead of setting
 * up expectations on calls. WindowFixture opens the window in which probes are placed, usually
 * through Content().
 */
#pragma once

#include "foundation/core/Connection.h"
#include "graphics/2DGraphicsBase.h"
#include "graphics/surfaces/DrawSurface.h"
#include "gui/CustomWidget.h"
#include "gui/macos/FrameWindow.h"
#include "platform/ui/Window.h"
#include "tests/support/gui/User.h"

#include <gtest/gtest.h>

namespace Quarx::GUI {

namespace User = Testing::User;
using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;

/// Counts the notifications of an event.
struct Counter {
    // The handler holds this object's address, so a Counter has to stay where it was made. The
    // connection is declared after the count: it is made once the count is 0 and ends before the
    // count does.
    explicit Counter(auto& event) : connection(event, [this](const auto&...) { ++count; }) {}

    int count = 0;
    Core::CConnection connection;
};

/// A band of ten rows at the top, over a body that may be left out; only what is drawn is hit.
class CBanner : public Graphics::C2DGraphicsBase {
public:
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override {
        // Kept so that a test can see which part was asked for, not just the resulting pixels.
        // Both fills stay inside it: for the area (5, 30, 10, 20) the band's rows 0 to 9 are not
        // touched.
        drawnArea = GetDrawArea(region);
        surface.SetFillColor(body);
        if (hasBody)
            surface.FillRectangle(drawnArea);
        surface.SetFillColor({255, 0, 0});
        surface.FillRectangle(drawnArea.Intersect({0, 0, 1000, 10}));
    }
    // Without a body, row 9 is hit and row 10 is not, which matches the rows that Draw fills.
    bool HitTest(const C2DPoint& point) const override { return hasBody || point.y < 10; }
    bool IsTransparent() const override { return !hasBody; }

    Graphics::CRGBColor body{0, 0, 255};
    bool hasBody = true;
    C2DRectangle drawnArea;
};

/// A widget that shows a banner and writes down its input.
class CProbe : public CCustomWidget, public CMouseTarget, public CKeyboardTarget {
public:
    // Place is relative to the parent's top left corner. It is set first, so that the native view
    // is created with it.
    CProbe(IWidget& parent, const C2DRectangle& place) {
        SetPosition(place.origin);
        SetSize(place.size);
        CreateForWidget(parent);
    }

    Graphics::I2DGraphics* GetGraphics() const override { return &banner; }
    IMouseTarget& GetMouseTarget() override { return *this; }
    IKeyboardTarget& GetKeyboardTarget() override { return *this; }

    void OnLeftButtonDown(const IMouseEvent& event) override { Note("down", event); }
    void OnLeftButtonUp(const IMouseEvent& event) override { Note("up", event); }
    void OnLeftClick(const IMouseEvent&) override { Note("click"); }
    void OnLeftDoubleClick(const IMouseEvent&) override { Note("double"); }
    void OnRightButtonDown(const IMouseEvent&) override { Note("rdown"); }
    void OnRightButtonUp(const IMouseEvent&) override { Note("rup"); }
    void OnRightClick(const IMouseEvent&) override { Note("rclick"); }
    void OnRightDoubleClick(const IMouseEvent&) override { Note("rdouble"); }
    void OnMouseDrag(const IMouseEvent& event) override { Note("drag", event); }
    void OnMouseWheel(const IMouseWheelEvent& event) override { Note("wheel" + std::to_string(event.GetDelta())); }
    void OnMouseEnter(const IMouseEvent&) override { hoverLog += "enter "; }
    void OnMouseLeave(const IEvent&) override { hoverLog += "leave "; }

    bool AcceptsKey(const IKeyEvent&) override { return acceptsKeys; }
    void OnKeyDown(const IKeyEvent& key) override {
        Note('+' + std::to_string(key.GetKeyCode()) + '/' + std::to_string(key.GetChar()));
    }
    void OnKeyUp(const IKeyEvent& key) override { Note('-' + std::to_string(key.GetKeyCode())); }

    User::ScreenPoint At(int x, int y) const { return User::At(GetNativeView(), x, y); }
    std::string TakeLog() { return std::exchange(log, {}); }

    // Mutable because the const GetGraphics() hands it out as a graphics that can be changed.
    mutable CBanner banner;
    std::string log;
    // Kept apart from the log, so that pointer movements don't disturb the expected input entries.
    std::string hoverLog;
    bool acceptsKeys = true;
    std::function<void(const std::string&)> onInput;

private:
    // The handler may delete this probe. It is therefore copied before the call, since onInput
    // would go together with the probe, and no member is touched after it.
    void Note(const std::string& entry) {
        log += entry + ' ';
        if (const auto handler = onInput)
            handler(entry);
    }

    // Gives entries such as "down(0,19,L)": the position in the widget, then L while the left
    // button is held and S while Shift is.
    void Note(const std::string& name, const IMouseEvent& event) {
        Note(name + '(' + std::to_string(event.GetPosition().x) + ',' + std::to_string(event.GetPosition().y) +
             (event.IsButtonPressed(kButtonLeft) ? ",L" : "") + (event.IsKeyPressed(kModifierShift) ? ",S)" : ")"));
    }
};

/// An open key window of 200 by 150 pixels at (100, 100), with the pointer outside it.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        window.SetPosition({100, 100});
        window.SetSize({200, 150});
        // A failed assertion here keeps the test body from running, so tests can use Content()
        // without a check.
        ASSERT_TRUE(window.Create(nullptr));
        window.SetFocus(true);
        User::MoveTo({900, 900});
    }

    IWidget& Content() { return *window.GetContentWidget(); }

    CFrameWindow window;
};

} // namespace Quarx::GUI
