#pragma once

#include "host-app/HostError.h"
#include "platform/port/GrafPort.h"

#include <deque>
#include <span>

namespace Quarx::HostApp {

/// [main] The window that the host gives an instance for its view. By itself it is on no screen and its mouse follows a
/// script; a program that shows it gives it the native window.
class CViewWindow : public Platform::Port::IPortWindow {
public:
    CViewWindow(int width, int height, void* nativeWindow = nullptr)
        : m_port(width, height, this), m_nativeWindow(nativeWindow) {}

    Platform::Port::CGrafPort& GetPort() { return m_port; }
    void SetScreenPosition(Point position) { m_screenPosition = position; }

    /// The button stays down for one turn of a tracking loop at each point, given in window coordinates.
    void ScriptDrag(std::span<const Point> points) { m_drag.assign(points.begin(), points.end()); }

    /// The rectangle around all that was invalidated since the last call.
    Rect TakeInvalidRect();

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
