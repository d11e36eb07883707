// The window of the hosted plug-in's editor, and the parameters that it follows.

#include "gui/WidgetInterfaces.h"
#include "hosting/action/ActionObjects.h"
#include "hosting/action/PluginEditorWindow.h"

namespace Quarx::Audio::PluginHost {

using namespace ActionDetail;

namespace {

constexpr int kGenericUndoSteps = 128;

} // namespace

// The property decides when there is one, even if the window itself is closed; without it, the
// window must be both open and shown.
bool CLoadAudioPluginAction::IsEditorShown() const {
    if (m_objects->showEditor)
        return m_objects->showEditor->GetValue() != 0;
    return m_editorWindow && m_editorWindow->IsOpen() && m_editorWindow->IsShown();
}

// A slot without the property counts as alive.
bool CLoadAudioPluginAction::IsAlive() const {
    return !m_objects->alive || m_objects->alive->GetValue() != 0;
}

Plugin::CAudioPluginSkinGUI* CLoadAudioPluginAction::GetGenericEditor() const {
    return m_genericEditor ? &m_genericEditor->gui : nullptr;
}

// The plug-in's own editor wins. Otherwise the skin editor is built on first need and kept by the
// action, so the caller must not delete the result. Null when there is neither.
Plugin::IPluginEditor* CLoadAudioPluginAction::GetEditorFor(Plugin::IAudioPlugin& plugin) {
    if (Plugin::IPluginEditor* own = plugin.GetEditor())
        return own;
    if (m_attributes.genericEditorSkinPath.IsEmpty())
        return nullptr;
    if (!m_genericEditor) {
        m_genericEditor = std::make_unique<SGenericEditor>();
        Plugin::CGUIConnections& connections = m_genericEditor->connections;
        connections.productInfo = &plugin.GetProductInfo();
        connections.processInfo = &plugin.GetAudioProcessor().GetProcessInfo();
        connections.inputParams = &plugin.GetAudioProcessor().GetParams();
        connections.options.stateSavingEnabled = true;
        connections.options.undoHistorySize = kGenericUndoSteps;
        // A plug-in may change its values without telling the host, as a program change does: the skin polls them.
        m_genericEditor->gui.SetPolling(true);
        m_genericEditor->gui.SetConnections(&connections);
        m_genericEditor->gui.SetSkinFilePath(m_attributes.genericEditorSkinPath);
        m_genericEditor->editor = std::make_unique<Plugin::CPluginEditor>(m_genericEditor->gui);
    }
    return m_genericEditor->editor.get();
}

void CLoadAudioPluginAction::ConnectEditorWindow() {
    // Clearing first keeps a second call from running each handler twice.
    m_windowConnections.clear();
    m_windowConnections.emplace_back(m_editorWindow->GetUserClosedEvent(), [this] { OnEditorWindowClosed(); });
    m_windowConnections.emplace_back(m_editorWindow->GetFrameChangedEvent(), [this] { OnEditorWindowMoved(); });
}

void CLoadAudioPluginAction::ShowEditor(GUI::NativeViewHandle parent) {
    Plugin::IAudioPlugin* plugin = GetLoadedPlugin();
    if (!plugin)
        return;
    if (!m_editorWindow) {
        m_editorWindow = std::make_unique<CPluginEditorWindow>();
        m_editorWindow->SetTitlePrefix(m_attributes.displayPrefix);
    }
    // The handlers stay off while the code itself hides, fills and moves the window, or these
    // steps could pass for the user's and be written to the properties.
    m_windowConnections.clear();
    m_editorWindow->Show(false);
    m_editorWindow->SetEditor(GetEditorFor(*plugin), &plugin->GetProductInfo(), parent);
    ConnectEditorWindow();
    ApplyEditorPosition();

    // With the display prefix "FX " and the name "Lead", the title starts with "FX Lead / ".
    const DataModel::ICaptureString* customName = m_objects->customName;
    if (customName && *customName->GetValue()) {
        Core::CCharString prefix = m_attributes.displayPrefix;
        prefix += customName->GetValue();
        prefix += " / ";
        m_editorWindow->SetTitlePrefix(prefix);
    }
    if (IsAlive())
        m_editorWindow->Show(true);
}

// Showing needs a loaded plug-in and a skin window; without the skin window, a request to show
// closes the editor instead. The property is written only if asked, and gets 1 only when a plug-in
// is loaded.
void CLoadAudioPluginAction::SetEditorShown(bool show, bool write) {
    if (IsLoaded()) {
        if (show && m_objects->skinWindow)
            ShowEditor(GetOwnerView());
        else if (m_editorWindow)
            m_editorWindow->Close();
    }
    if (m_objects->showEditor && write) {
        // OnShowEditorChanged would otherwise answer this write and show or close the window a
        // second time.
        const CReactingOff quiet(m_reacting);
        SetInGesture(m_objects->showEditor, show && IsLoaded() ? 1.0 : 0.0);
    }
}

void CLoadAudioPluginAction::ApplyEditorPosition() {
    if (!m_editorWindow || !m_editorWindow->IsOpen() || !IsAlive())
        return;
    const SResolved& o = *m_objects;
    const Core::C2DPoint current = m_editorWindow->GetPosition();
    // Starting from the current place keeps a coordinate that has no property: from (100, 50), a
    // horizontal value of 300 alone gives (300, 50).
    Core::C2DPoint target = current;
    if (o.hPosition)
        target.x = static_cast<int>(o.hPosition->GetValue());
    if (o.vPosition)
        target.y = static_cast<int>(o.vPosition->GetValue());
    if (target == current)
        return;
    m_windowConnections.clear();
    // One missing coordinate is enough to centre the window in both directions.
    if (target.x == kNoPosition || target.y == kNoPosition)
        m_editorWindow->Center();
    else
        m_editorWindow->SetPosition(target);
    ConnectEditorWindow();
}

void CLoadAudioPluginAction::DestroyEditorWindow() {
    // The handlers go before the close, so that tearing the window down does not write "hidden" to
    // the property as a close by the user would.
    m_windowConnections.clear();
    if (!m_editorWindow)
        return;
    m_editorWindow->Close();
    m_editorWindow.reset();
}

void CLoadAudioPluginAction::OnAliveChanged() {
    if (!m_editorWindow || m_objects->alive->GetValue() == 0)
        return;
    // Positions that changed while the slot was not alive were ignored, so the window catches up
    // before it is shown.
    ApplyEditorPosition();
    if (m_editorWindow->IsOpen())
        m_editorWindow->Show(true);
}

void CLoadAudioPluginAction::OnShowEditorChanged() {
    if (!m_reacting || !IsLoaded())
        return;
    if (m_objects->showEditor->GetValue() != 0 && m_objects->skinWindow)
        ShowEditor(GetOwnerView());
    else if (m_editorWindow)
        m_editorWindow->Close();
}

void CLoadAudioPluginAction::OnEditorWindowClosed() {
    if (!m_objects->showEditor)
        return;
    // The window is closed already; the write only records it and must not set off
    // OnShowEditorChanged.
    const CReactingOff quiet(m_reacting);
    const CGroupedChange group(m_context.changeHost);
    SetInGesture(m_objects->showEditor, 0.0);
}

void CLoadAudioPluginAction::OnEditorWindowMoved() {
    SResolved& o = *m_objects;
    if (!m_editorWindow || !m_editorWindow->IsOpen())
        return;
    const Core::C2DPoint position = m_editorWindow->GetPosition();
    // Both listeners are dropped before the two writes. After a move from (10, 10) to (50, 60),
    // the first write would otherwise make ApplyEditorPosition see (50, 10) and move the window
    // back there.
    o.positionConnections = {};
    SetValueIf(o.hPosition, position.x);
    SetValueIf(o.vPosition, position.y);
    ListenToPosition();
}

void CLoadAudioPluginAction::ListenToPosition() {
    SResolved& o = *m_objects;
    if (o.hPosition)
        o.positionConnections[0] = {o.hPosition->GetValueChangedEvent(), [this] { ApplyEditorPosition(); }};
    if (o.vPosition)
        o.positionConnections[1] = {o.vPosition->GetValueChangedEvent(), [this] { ApplyEditorPosition(); }};
}

// An editor in view is attached anew to the owner view of the new skin window; a closed or hidden
// one is left alone.
void CLoadAudioPluginAction::OnSkinWindowChanged() {
    if (!m_editorWindow || !m_editorWindow->IsOpen() || !m_editorWindow->IsShown() || !IsLoaded())
        return;
    ShowEditor(GetOwnerView());
    m_editorWindow->ShowOnTop();
}

} // namespace Quarx::Audio::PluginHost
