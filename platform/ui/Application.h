#pragma once

#include "platform/graphics/NativeCursor.h"
#include "platform/ui/Event.h"

#include <functional>
#include <optional>
#include <string>

namespace Quarx::Platform {

class CWindow;

/// What the windows of a process have in common: the display, their order, the keyboard and modal runs.
/// The UI thread is the process's main thread. Unless said otherwise, an operation is for that thread.
class CApplication {
public:
    /// The generation of the interfaces that this layer stands in for, as the platform numbers them.
    static constexpr double kKitVersion = 1389;

    static CApplication& GetShared();

    /// [any] Connects to the display the first time that the UI thread calls it; answers whether there is one.
    static bool Load();

    /// [any] The name of the display (":1") whose connection was lost, as when its server ended; empty while it holds.
    /// Once it is lost, nothing more is shown or read from it, and windows stay as the program left them.
    std::string GetLostDisplay() const;

    /// A numeric entry of the description that the platform keeps of this process.
    std::optional<int32_t> GetProcessInformation(std::string_view key) const;

    /// The whole desktop, at the origin of screen coordinates; empty without a display.
    UIRect GetScreenFrame() const;
    /// The part of the primary monitor that panels and docks leave free.
    UIRect GetWorkArea() const;
    /// The free part of the monitor that holds the point, or of the nearest one where none does.
    UIRect GetWorkAreaAt(UIPoint point) const;
    /// The frame moved, and made smaller where it is larger than the area, so that all of it lies on the monitor that
    /// holds its top-left corner. Every window that the program places goes through here, so that none of it, its
    /// buttons least of all, is left beyond a screen's edge.
    UIRect KeepOnScreen(const UIRect& frame) const;
    UIPoint GetMouseLocation() const;

    /// The look of the pointer over all our windows. The cursor is retained while it is the current one.
    CNativeCursor& GetCursor() const { return *m_cursor; }
    void SetCursor(CNativeCursor& cursor);
    /// The one shared cursor of that shape; the caller gets no reference.
    static CNativeCursor& GetSystemCursor(ECursorShape shape);

    /// Every window that exists, the one last ordered to the front first.
    const std::vector<CWindow*>& GetWindows() const { return m_windows; }
    /// Null while another program has the keyboard.
    CWindow* GetKeyWindow() const { return m_keyWindow; }

    /// Gives a key event to the key window.
    void SendEvent(CEvent& event);

    /// Seam for tests and for programs with nobody at the display: answers true when it has dealt with the window in
    /// the user's place, so that the run does not start and the window keeps its default answer; false to let it run.
    using ModalResponder = std::function<bool(CWindow&)>;
    /// Answers the previous responder.
    static ModalResponder SetModalResponder(ModalResponder responder);

    /// Shows the window and lets only it and its child windows take input until `StopModal` or its closing.
    void RunModal(CWindow& window);
    void StopModal(const CWindow& window);
    /// The window of the innermost modal run, or null.
    CWindow* GetModalWindow() const { return m_modalRuns.empty() ? nullptr : m_modalRuns.back()->window; }
    bool IsBlockedByModalRun(const CWindow& window) const;

    /// Grows with every request of the user's to close one of our windows, whether or not it is honoured at once, so
    /// that a wait on another program can end as the user asked.
    int GetCloseRequestCount() const { return m_closeRequests; }

private:
    friend class CWindow;
    friend class CWindowPeer;

    struct ModalRun {
        CWindow* window;
        bool stopped = false;
    };

    void MoveToFront(CWindow& window);
    void Forget(CWindow& window);
    void SetKeyWindow(CWindow* window);
    /// After the key window left the screen.
    void PassOnKeyStatus();

    std::vector<CWindow*> m_windows;
    std::vector<ModalRun*> m_modalRuns;
    CWindow* m_keyWindow = nullptr;
    int m_closeRequests = 0;
    TCountedPtr<CNativeCursor> m_cursor{Retained(&GetSystemCursor(ECursorShape::Arrow))};
};

} // namespace Quarx::Platform
