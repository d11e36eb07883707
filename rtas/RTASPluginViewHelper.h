#pragma once

#include "foundation/core/Connection.h"
#include "platform/ui/Window.h"
#include "plugin/PluginGUI.h"
#include "rtas-library/LibraryTypes.h"
#include "rtas/MyRTASWindow.h"

namespace QuarxExt::RTASPlugin {

class CRTASEffectProcess;

/// [main] Lays a process's editor over the window that the host gives it, and makes that window follow the editor's
/// size and opacity.
class CRTASPluginViewHelper {
public:
    /// Both are borrowed.
    CRTASPluginViewHelper(Quarx::Audio::Plugin::IPluginGUI& gui, CRTASEffectProcess& process);
    ~CRTASPluginViewHelper();

    /// The host asks before it has a window, so a detached editor is built off the screen to be measured.
    Rect GetViewRect();

    /// Null closes the editor. A port that is on no screen changes nothing.
    void SetViewWindow(CGrafPort* port);

private:
    void Attach(Quarx::Platform::CWindow& hostWindow, const Rect& portBounds);
    void Detach();
    bool ParentEditorWindow();
    void OnGUISizeChanged();
    void OnGUIOpacityChanged();

    Quarx::Audio::Plugin::IPluginGUI& m_gui;
    CRTASEffectProcess& m_process;
    Quarx::Platform::TRef<Quarx::Platform::CView> m_measuringView;
    CMyRTASWindow m_editorWindow;
    Quarx::Platform::TRef<Quarx::Platform::CWindow> m_hostWindow;
    Quarx::Core::C2DSize m_appliedSize;
    bool m_attached = false;
    Quarx::Core::CConnection m_sizeConnection;
    Quarx::Core::CConnection m_opacityConnection;
};

} // namespace QuarxExt::RTASPlugin
