/*
 * Floats the editor in a window of its own, made a child of the host's window. `SetViewWindow`
 * leads to `Attach` or `Detach`, while `GetViewRect` may open the editor earlier in the measuring
 * view to learn its size. The connections made in the constructor carry later changes of size and
 * opacity to the host. `m_attached` tells whether the editor is in its window, and `m_appliedSize`
 * keeps the size last handed on, so that an unchanged one goes no further.
 */
#include "rtas/RTASPluginViewHelper.h"

#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/NativeDispatchers.h"
#include "gui/macos/WindowFunctions.h"
#include "rtas/RTASEffectProcess.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace QuarxExt::RTASPlugin {
namespace {

using Quarx::Core::C2DPoint;
using Quarx::Core::C2DSize;
using Quarx::GUI::OSXGUIUtils::CAutoreleasePool;

/// A size that the host's 16-bit rectangle cannot hold is cut, not wrapped round.
Rect ToHostRect(const C2DSize& size) {
    constexpr int kMaxDouble = std::numeric_limits<int16_t>::max();
    // The height goes before the width. A width of 40000 becomes 32767, and a negative one 0.
    return MakeRect(0, 0, std::clamp(size.height, 0, kMaxDouble), std::clamp(size.width, 0, kMaxDouble));
}

Quarx::Platform::CWindow* GetWindowFromPort(const CGrafPort& port) {
    return port.GetWindow() ? static_cast<Quarx::Platform::CWindow*>(port.GetWindow()->GetNativeWindow()) : nullptr;
}

/// A host keeps room for controls of its own by moving the port's origin into the window.
C2DPoint GetEditorPosition(const Quarx::Platform::CWindow& hostWindow, const Rect& portBounds) {
    const C2DPoint corner = Quarx::GUI::NativeView::GetScreenPosition(hostWindow.GetContentView());
    if (portBounds.left > 0 || portBounds.top > 0)
        return corner;
    // With the corner at (100, 200), a left of -20 and a top of -30 put the editor at (120, 230).
    return {corner.x - portBounds.left, corner.y - portBounds.top};
}

} // namespace

CRTASPluginViewHelper::CRTASPluginViewHelper(Quarx::Audio::Plugin::IPluginGUI& gui, CRTASEffectProcess& process)
    : m_gui(gui), m_process(process), m_measuringView(Quarx::Platform::Make<Quarx::Platform::CView>()),
      m_sizeConnection(gui.GetSizeChangedEvent(), [this] { OnGUISizeChanged(); }),
      m_opacityConnection(gui.GetOpacityChangedEvent(), [this] { OnGUIOpacityChanged(); }) {
}

CRTASPluginViewHelper::~CRTASPluginViewHelper() {
    const CAutoreleasePool pool;
    Detach();
    // Released while the pool is alive. Left to the member's own destructor, it would go after the
    // pool.
    m_measuringView = nullptr;
}

Rect CRTASPluginViewHelper::GetViewRect() {
    // An attached editor already sits in its window, so it is not opened again but just asked for
    // its size.
    if (!m_attached)
        m_gui.Open(m_measuringView.Get());
    return ToHostRect(m_gui.GetSize());
}

void CRTASPluginViewHelper::SetViewWindow(CGrafPort* port) {
    const CAutoreleasePool pool;
    if (!port)
        Detach();
    else if (Quarx::Platform::CWindow* hostWindow = GetWindowFromPort(*port))
        Attach(*hostWindow, port->GetBounds());
}

void CRTASPluginViewHelper::Attach(Quarx::Platform::CWindow& hostWindow, const Rect& portBounds) {
    m_hostWindow = &hostWindow;
    Quarx::GUI::IWidget* content = ParentEditorWindow() ? m_editorWindow.GetContentWidget() : nullptr;
    if (!content)
        return;
    m_gui.Open(content->GetNativeView());
    // A second window without a null port in between must not count the editor as shown twice.
    if (!std::exchange(m_attached, true))
        m_process.GetCore().NoteEditorShown(true);

    m_appliedSize = m_gui.GetSize();
    m_editorWindow.SetPosition(GetEditorPosition(hostWindow, portBounds));
    m_gui.SetVisible(true);
    content->SetSize(m_appliedSize);
    m_editorWindow.Show(true);
    // A newly given host window has not had the editor's opacity yet.
    OnGUIOpacityChanged();
}

bool CRTASPluginViewHelper::ParentEditorWindow() {
    if (m_editorWindow.HasNativeObject()) {
        m_editorWindow.SetParentWindow(m_hostWindow.Get(), true);
        return true;
    }
    // A new window starts empty and hidden, and `Attach` shows it once its place and size are set.
    m_editorWindow.SetSize({});
    m_editorWindow.Show(false);
    return m_editorWindow.Create(m_hostWindow.Get());
}

void CRTASPluginViewHelper::Detach() {
    // The flag falls before the editor closes, so a size event raised by closing is ignored.
    if (std::exchange(m_attached, false))
        m_process.GetCore().NoteEditorShown(false);
    m_gui.Close();
    m_editorWindow.Destroy();
    m_hostWindow = nullptr;
}

void CRTASPluginViewHelper::OnGUISizeChanged() {
    CPlugInView* view = m_process.GetPlugInView();
    if (!m_attached || !view || m_gui.GetSize() == m_appliedSize)
        return;
    // Noted before the steps below, so that an event which they raise with the same size ends at
    // the check above.
    m_appliedSize = m_gui.GetSize();
    view->SetFrame(ToHostRect(m_appliedSize));
    if (Quarx::GUI::IWidget* content = m_editorWindow.GetContentWidget())
        content->SetSize(m_appliedSize);
    m_process.SendViewSizeRequest();
}

void CRTASPluginViewHelper::OnGUIOpacityChanged() {
    Quarx::GUI::OSXGUIUtils::SetWindowAlpha(m_hostWindow.Get(), static_cast<float>(m_gui.GetOpacity()));
}

} // namespace QuarxExt::RTASPlugin
