#pragma once

#include "host-app/ViewHost.h"
#include "host-app/view/ViewWindow.h"
#include "platform/ui/Window.h"

#include <string>

namespace Quarx::HostApp {

/// [main] A window on the screen with an instance's view in it, whose size it follows. It needs a display.
/// It is made and destroyed while the instance does not render, but may close at any time.
class CEditorWindow {
public:
    /// The instance is borrowed. Windows are staggered from the screen's centre by their place, which counts from 0.
    CEditorWindow(IViewHost& instance, const std::string& title, int place);
    ~CEditorWindow();
    CEditorWindow(const CEditorWindow&) = delete;
    CEditorWindow& operator=(const CEditorWindow&) = delete;

    Platform::CWindow& GetWindow() const { return *m_window; }

    /// Takes the view out of a window that the user has closed. Answers whether it is still open.
    bool Poll();

private:
    void FitToView();

    IViewHost& m_instance;
    Platform::TRef<Platform::CWindow> m_window;
    CViewWindow m_viewWindow;
};

} // namespace Quarx::HostApp
