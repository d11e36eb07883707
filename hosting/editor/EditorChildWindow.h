#pragma once

#include "foundation/core/Connection.h"
#include "foundation/geometry/Geometry.h"
#include "gui/macos/ShowHideNotifier.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace Quarx::Audio::PluginHost {

/// [main] A window for an editor that cannot live in one of our views. It lies over the view, and comes and goes with
/// the view's window. It starts hidden.
class CEditorChildWindow {
public:
    CEditorChildWindow(GUI::NativeViewHandle parent, const Core::C2DSize& size);
    ~CEditorChildWindow();

    /// Null without a view or a display.
    GUI::NativeWindowHandle GetWindow() const { return m_window.Get(); }

    /// Takes the view's place and size.
    void Fit();
    /// Shows the window if the view's window is showing, and hides it otherwise.
    void FollowParentVisibility();

private:
    Platform::TRef<Platform::CView> m_parent;
    Platform::TRef<Platform::CWindow> m_window;
    GUI::CShowHideNotifier m_parentWatcher;
    Core::CConnection m_parentVisibility{m_parentWatcher.GetEventProvider(), [this] { FollowParentVisibility(); }};
};

} // namespace Quarx::Audio::PluginHost
