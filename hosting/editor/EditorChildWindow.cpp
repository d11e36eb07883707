/*
 * Keeps a separate window over a view, sized by Fit and shown or hidden as the watcher reports
 * changes of the view's window.
 */
#include "hosting/editor/EditorChildWindow.h"

#include "gui/macos/HostWindows.h"
#include "gui/macos/ViewFunctions.h"
#include "gui/macos/WindowFunctions.h"

namespace Quarx::Audio::PluginHost {

using namespace GUI::OSXGUIUtils;

CEditorChildWindow::CEditorChildWindow(GUI::NativeViewHandle parent, const Core::C2DSize& size)
    : m_parent(parent), m_window(Platform::TRef<Platform::CWindow>::Adopt(GUI::CreateCarbonChildWindow(parent, size))) {
    // The parent may close it first, and the editor must still have a window to leave.
    if (m_window)
        m_window->SetReleasedWhenClosed(false);
    Fit();
    m_parentWatcher.SetWindow(GetViewWindow(parent));
}

CEditorChildWindow::~CEditorChildWindow() {
    // The watcher stops first, so that no visibility change reaches a window being closed; the
    // window then leaves its parent before it closes.
    m_parentWatcher.SetWindow(nullptr);
    SetChildWindow(GetWindow(), nullptr);
    CloseNSWindow(GetWindow());
}

void CEditorChildWindow::Fit() {
    if (m_window)
        GUI::SetCarbonWindowSize(GetWindow(), m_parent.Get());
}

void CEditorChildWindow::FollowParentVisibility() {
    ShowNSWindow(GetWindow(), IsWindowVisible(GetOwningWindow(GetWindow())));
}

} // namespace Quarx::Audio::PluginHost
