#include "platform/ui/Application.h"

#include "platform/ui/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/DisplayWatch.h"
#include "platform/ui/gtk/WindowPeer.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <cmath>
#include <utility>

namespace Quarx::Platform {
namespace {

/// The "Flavor" of a process whose windows are made of views.
constexpr int32_t kViewBasedFlavor = 3;

std::atomic<bool> hasDisplay = false;

/// In screen coordinates, which count from the bottom of the desktop; the whole desktop without a monitor.
UIRect WorkAreaOf(GdkMonitor* monitor, const UIRect& desktop) {
    if (!monitor)
        return desktop;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    return {{double(area.x), desktop.MaxY() - area.y - area.height}, {double(area.width), double(area.height)}};
}

/// The toolkit's panels keep their preferences through GSettings, whose usual store is a service on the session bus.
/// Without that bus every change would fail with a warning, so the preferences then last as long as the process.
/// A store that the user chose is left alone.
void ChooseSettingsStore() {
    if (g_getenv("GSETTINGS_BACKEND"))
        return;
    GError* error = nullptr;
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error)) {
        g_object_unref(bus);
        return;
    }
    g_error_free(error);
    g_setenv("GSETTINGS_BACKEND", "memory", false);
}

/// The toolkit draws no window with GL here, but would load the GL driver as it opens the display to look for a visual
/// that suits GL: some 50 MiB that only a skin's OpenGL view needs, which makes a context of its own when it opens.
/// The toolkit reads the choice as it starts; a choice that the user made is left alone.
bool StartToolkitWithoutGL() {
    const bool chosen = g_getenv("GDK_GL") != nullptr;
    if (!chosen)
        g_setenv("GDK_GL", "disable", false);
    const bool started = gtk_init_check(nullptr, nullptr);
    // Programs that the process starts get the user's own environment.
    if (!chosen)
        g_unsetenv("GDK_GL");
    return started;
}

bool ConnectToDisplay() {
    // The process's locale is the host's business, and numbers are read in the "C" locale.
    gtk_disable_setlocale();
    ChooseSettingsStore();
    gdk_set_allowed_backends("x11");
    if (!StartToolkitWithoutGL())
        return false;
    CDisplayWatch::Start();
    CWindowPeer::InterceptEvents();
    return true;
}

CApplication::ModalResponder& GetModalResponder() {
    static auto* const responder = new CApplication::ModalResponder;
    return *responder;
}

} // namespace

CApplication& CApplication::GetShared() {
    static auto* const application = new CApplication;
    return *application;
}

bool CApplication::Load() {
    if (!hasDisplay && gettid() == getpid()) {
        static const bool connected = ConnectToDisplay();
        hasDisplay = connected;
    }
    return hasDisplay;
}

std::string CApplication::GetLostDisplay() const {
    return CDisplayWatch::GetLostDisplay();
}

std::optional<int32_t> CApplication::GetProcessInformation(std::string_view key) const {
    return key == "Flavor" ? std::optional(kViewBasedFlavor) : std::nullopt;
}

UIRect CApplication::GetScreenFrame() const {
    if (!Load())
        return {};
    GdkWindow* root = gdk_get_default_root_window();
    return {{}, {double(gdk_window_get_width(root)), double(gdk_window_get_height(root))}};
}

UIRect CApplication::GetWorkArea() const {
    return WorkAreaOf(Load() ? gdk_display_get_primary_monitor(gdk_display_get_default()) : nullptr, GetScreenFrame());
}

UIRect CApplication::GetWorkAreaAt(UIPoint point) const {
    if (!Load())
        return {};
    const int row = int(std::floor(GetScreenFrame().MaxY() - point.y));
    return WorkAreaOf(gdk_display_get_monitor_at_point(gdk_display_get_default(), int(std::floor(point.x)), row),
                      GetScreenFrame());
}

UIRect CApplication::KeepOnScreen(const UIRect& frame) const {
    const UIRect area = GetWorkAreaAt({frame.origin.x, frame.MaxY()});
    return area.IsEmpty() ? frame : frame.KeptWithin(area);
}

UIPoint CApplication::GetMouseLocation() const {
    if (!Load())
        return {};
    int x = 0;
    int y = 0;
    gdk_device_get_position(gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())), nullptr, &x,
                            &y);
    return {double(x), GetScreenFrame().MaxY() - 1 - y};
}

void CApplication::SetCursor(CNativeCursor& cursor) {
    m_cursor.reset(Retained(&cursor));
    for (CWindow* window : m_windows)
        window->GetPeer().SetCursor(cursor);
}

CNativeCursor& CApplication::GetSystemCursor(ECursorShape shape) {
    static auto* const cursors = new std::map<ECursorShape, TCountedPtr<CNativeCursor>>;
    TCountedPtr<CNativeCursor>& cursor = (*cursors)[shape];
    if (!cursor)
        cursor.reset(CNativeCursor::Create(shape));
    return *cursor;
}

void CApplication::SendEvent(CEvent& event) {
    if (m_keyWindow && !IsBlockedByModalRun(*m_keyWindow))
        m_keyWindow->SendEvent(event);
}

CApplication::ModalResponder CApplication::SetModalResponder(ModalResponder responder) {
    return std::exchange(GetModalResponder(), std::move(responder));
}

void CApplication::RunModal(CWindow& window) {
    const TRef<CWindow> keepAlive(&window);
    if (const ModalResponder responder = GetModalResponder(); responder && responder(window))
        return;
    const TRef<CWindow> interrupted(m_keyWindow != &window ? m_keyWindow : nullptr);
    if (interrupted && !window.GetParentWindow())
        window.GetPeer().KeepAbove(&interrupted->GetPeer());

    ModalRun run{&window};
    m_modalRuns.push_back(&run);
    window.MakeKeyAndOrderFront();
    CRunLoop::GetCurrent()->RunUntil([&run] { return run.stopped; }, ERunLoopMode::ModalPanel);
    m_modalRuns.pop_back();
}

void CApplication::StopModal(const CWindow& window) {
    for (ModalRun* run : m_modalRuns)
        if (run->window == &window)
            run->stopped = true;
}

bool CApplication::IsBlockedByModalRun(const CWindow& window) const {
    if (m_modalRuns.empty() || m_modalRuns.back()->stopped || GetModalWindow() == &window)
        return false;
    return !window.GetParentWindow() || IsBlockedByModalRun(*window.GetParentWindow());
}

void CApplication::MoveToFront(CWindow& window) {
    if (std::erase(m_windows, &window) > 0)
        m_windows.insert(m_windows.begin(), &window);
}

void CApplication::Forget(CWindow& window) {
    std::erase(m_windows, &window);
    if (m_keyWindow == &window)
        m_keyWindow = nullptr;
}

void CApplication::SetKeyWindow(CWindow* window) {
    if (window == m_keyWindow)
        return;
    const TRef<CWindow> next(window);
    const TRef<CWindow> previous(std::exchange(m_keyWindow, window));
    Messages::kResignKeyWindow.Send(previous.Get());
    if (next == m_keyWindow)
        Messages::kBecomeKeyWindow.Send(next.Get());
}

void CApplication::PassOnKeyStatus() {
    SetKeyWindow(nullptr);
    const auto heir = std::ranges::find_if(m_windows, [this](CWindow* window) {
        return window->IsVisible() && !IsBlockedByModalRun(*window) && Messages::kCanBecomeKeyWindow.Send(window);
    });
    if (heir != m_windows.end())
        (*heir)->MakeKeyWindow();
}

} // namespace Quarx::Platform
