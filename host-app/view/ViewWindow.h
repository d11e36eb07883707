#pragma once

#include "host-app/ViewWindow.h"
#include "platform/port/GrafPort.h"

#include <deque>

namespace Quarx::HostApp {

/// [main] The window that the host gives an instance for its view. By itself it is on no screen and its mouse follows a
/// script; a program that shows it gives it the native window.
class CViewWindow final : public Platform::Port::IPortWindow, public IViewWindow {
public:
    CViewWindow(int width, int height, void* nativeWindow = nullptr)
        : m_port(width, height, this), m_nativeWindow(nativeWindow) {}

    Platform::Port::CGrafPort& GetPort() override { return m_port; }
    Rect GetPortBounds() const override;
    void InvalidatePort() override;
    Rect TakeInvalidRect() override;
    void ScriptDrag(std::span<const Point> points) override { m_drag.assign(points.begin(), points.end()); }

    void SetScreenPosition(Point position) { m_screenPosition = position; }

    void* GetNativeWindow() override { return m_nativeWindow; }
    Point GetScreenPosition() override { return m_screenPosition; }
    void Invalidate(const Rect& rect) override { m_invalid = Union(m_invalid, rect); }
    bool IsMouseStillDown() override;
    Point GetMousePosition() override { return m_mouse; }

private:
    Platform::Port::CGrafPort m_port;
    void* m_nativeWindow;
    Point m_screenPosition;
    Rect m_invalid;
    Point m_mouse;
    std::deque<Point> m_drag;
};

} // namespace Quarx::HostApp
