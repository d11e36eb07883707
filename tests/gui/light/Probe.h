/*
 * Provides the widget that the light widget tests build their trees from: a coloured box that
 * counts its drawings and logs its input as text. The box is the widget's graphics, so changing
 * its colour invalidates through the widget, and the widget is its own mouse and keyboard target.
 * Two callbacks let a test change the tree in the middle of a drawing or of a button release.
 */
#pragma once

#include "graphics/2DGraphicsBase.h"
#include "graphics/surfaces/DrawSurface.h"
#include "gui/light/LightWidget.h"
#include "tests/support/EventCounter.h"
#include "tests/support/GeometryPrinters.h"
#include "tests/support/graphics/Pictures.h"

#include <functional>
#include <gtest/gtest.h>

namespace Quarx::GUI {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;

/// One colour, or nothing for kClear. It counts how often it is drawn.
class CPatch : public Graphics::C2DGraphicsBase {
public:
    explicit CPatch(uint32_t pixel) : m_pixel(pixel) {}

    void SetPixel(uint32_t pixel) { SetAndInvalidate(m_pixel, pixel); }
    // The box is hit even when it is clear, so transparency does not let the mouse through.
    bool HitTest(const C2DPoint& point) const override { return point.IsInside(GetBox()); }
    bool IsTransparent() const override { return m_pixel == Testing::kClear; }

    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) override {
        ++drawCount;
        // Runs before the fill, so the callback may move or reparent widgets but must not destroy
        // this patch, which is still used below.
        if (onDraw)
            onDraw();
        surface.SetFillColor(Testing::ToColor(m_pixel));
        // Generously, so that only clipping keeps it in its box.
        if (!IsTransparent())
            surface.FillRectangle({-500, -500, 1000, 1000});
    }

    int drawCount = 0;
    std::function<void()> onDraw;

private:
    uint32_t m_pixel;
};

/// A patch that writes down its input.
class CProbe : public CLightWidget, private CMouseTarget, private CKeyboardTarget {
public:
    /// Belongs to the parent, if there is one.
    CProbe(ILightWidget* parent, const C2DRectangle& bounds, uint32_t pixel = Testing::kWhite) : patch(pixel) {
        // Must wait for the body: the patch that GetGraphics() returns does not exist while the
        // base class is constructed. The parent comes last, so the widget enters the tree with its
        // final bounds.
        ConnectGraphics();
        SetPosition(bounds.origin);
        SetSize(bounds.size);
        SetParent(parent, true);
    }
    // Disconnects while the patch still exists; members are gone by the time the base destructor
    // runs.
    ~CProbe() override { DisconnectGraphics(); }

    Graphics::I2DGraphics& GetGraphics() override { return patch; }
    // The target bases are private, so the handlers are reached through this method and the next.
    IMouseTarget& GetUserMouseTarget() override { return *this; }
    IKeyboardTarget& GetUserKeyboardTarget() override { return *this; }

    /// The input since the last call.
    std::string Take() { return std::exchange(m_log, ""); }

    CPatch patch;
    std::function<void()> onButtonUp;

private:
    void Log(const std::string& what) { m_log += (m_log.empty() ? "" : " ") + what; }
    void Log(const std::string& what, const IMouseEvent& event) {
        // The position is logged as the event gives it, which the tests expect to be local to the
        // widget.
        Log(what + std::to_string(event.GetPosition().x) + "," + std::to_string(event.GetPosition().y));
    }

    void OnLeftButtonDown(const IMouseEvent& event) override { Log("down:", event); }
    void OnLeftClick(const IMouseEvent&) override { Log("click"); }
    void OnLeftDoubleClick(const IMouseEvent&) override { Log("double"); }
    void OnRightButtonUp(const IMouseEvent&) override { Log("right-up"); }
    void OnRightClick(const IMouseEvent&) override { Log("right-click"); }
    void OnMouseEnter(const IMouseEvent&) override { Log("enter"); }
    void OnMouseMove(const IMouseEvent& event) override { Log("move:", event); }
    void OnMouseLeave(const IEvent&) override { Log("leave"); }
    void OnMouseDrag(const IMouseEvent& event) override { Log("drag:", event); }
    void OnMouseWheel(const IMouseWheelEvent&) override { Log("wheel"); }
    /// Tab it leaves to the host, as controls do, for the focus to move.
    bool AcceptsKey(const IKeyEvent& event) override { return event.GetKeyCode() != kKeyTab; }
    void OnKeyDown(const IKeyEvent& event) override { Log(std::string("key:") + static_cast<char>(event.GetChar())); }
    void OnFocusGained(const IEvent&) override { Log("focus"); }
    void OnFocusLost(const IEvent&) override { Log("blur"); }

    void OnLeftButtonUp(const IMouseEvent&) override {
        Log("up");
        // Calls a copy, because the callback may delete this probe and with it the member being
        // run. Nothing may touch the probe after the call.
        if (const auto action = onButtonUp)
            action();
    }

    std::string m_log;
};

} // namespace Quarx::GUI
