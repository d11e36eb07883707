/*
 * Ties the life of a borrowed plug-in editor to a native window. SetEditor stores the editor and
 * creates the window. OnCreate then opens the editor inside the content widget and starts a timer
 * that calls IdleEditor, and the size-changed event leads to FitToEditor. Teardown goes through
 * DetachEditor and StopIdling, which both clear their pointer first and so can be called
 * repeatedly.
 */
#include "hosting/action/PluginEditorWindow.h"

#include "audio/filter/ProductInfo.h"
#include "foundation/system/TimerProvider.h"
#include "gui/macos/ViewFunctions.h"
#include "plugin/PluginEditor.h"

namespace Quarx::Audio::PluginHost {
namespace {

constexpr const char* kLoadingTitle = "Loading...";
constexpr const char* kUnnamedPlugin = "Plug-In";

} // namespace

// The qualified call fetches the frame window's own handler. The override in this class would
// return this object instead.
CPluginEditorWindow::CPluginEditorWindow() : CWidgetEventsTarget(CFrameWindow::GetEventsHandler()) {
}

CPluginEditorWindow::~CPluginEditorWindow() {
    DetachEditor();
    StopIdling();
}

bool CPluginEditorWindow::SetEditor(Plugin::IPluginEditor* editor, const DSP::IConstFilterProductInfo* productInfo,
                                    GUI::NativeViewHandle parent) {
    // The old editor is closed while the window it was opened in still exists; Destroy comes
    // after.
    DetachEditor();
    if (HasNativeObject())
        Destroy();
    // Set before CreateNativeWindow, because OnCreate opens whatever m_editor holds.
    m_editor = editor;
    if (!editor)
        return false;
    m_sizeChanged = {editor->GetSizeChangedEvent(), [this] { FitToEditor(); }};

    SetTitle(kLoadingTitle);
    const bool created = CreateNativeWindow(parent ? GUI::OSXGUIUtils::GetViewWindow(parent) : nullptr);
    const char* name = productInfo ? productInfo->GetName() : nullptr;
    m_pluginName = name && *name ? name : kUnnamedPlugin;
    UpdateTitle();
    return created;
}

bool CPluginEditorWindow::SetTitlePrefix(const char* prefix) {
    if (m_titlePrefix == (prefix ? prefix : ""))
        return false;
    m_titlePrefix = prefix;
    UpdateTitle();
    return true;
}

void CPluginEditorWindow::Close() {
    if (m_editor)
        m_editor->Close();
    Destroy();
}

bool CPluginEditorWindow::OnCreate(const GUI::IWindowCreateEvent&) {
    bool opened = false;
    if (m_editor) {
        GUI::IWidget* content = GetContentWidget();
        opened = content && m_editor->Open(content->GetNativeView());
        if (opened)
            content->SetSize(m_editor->GetSize());
    }
    // Ends the timer of an earlier window, so that one idle command at most is running.
    StopIdling();
    m_idleCommand = new Core::TCommand<CPluginEditorWindow>(this, &CPluginEditorWindow::IdleEditor);
    GetTimerProvider().SetTimer(kIdlePeriodMilliseconds, m_idleCommand);
    return opened;
}

void CPluginEditorWindow::OnClose(const GUI::IEvent& event) {
    if (m_editor)
        m_editor->Close();
    StopIdling();
    CWidgetEventsTarget::OnClose(event);
}

void CPluginEditorWindow::IdleEditor() {
    if (m_editor)
        m_editor->Idle();
}

void CPluginEditorWindow::FitToEditor() {
    if (GUI::IWidget* content = GetContentWidget(); content && m_editor)
        content->SetSize(m_editor->GetSize());
}

void CPluginEditorWindow::DetachEditor() {
    // Disconnected first, so a size change sent while the editor closes does not reach
    // FitToEditor.
    m_sizeChanged.Disconnect();
    if (auto* editor = std::exchange(m_editor, nullptr))
        editor->Close();
}

void CPluginEditorWindow::StopIdling() {
    if (auto* command = std::exchange(m_idleCommand, nullptr))
        GetTimerProvider().KillTimer(command, true);
}

void CPluginEditorWindow::UpdateTitle() {
    SetTitle(m_titlePrefix + m_pluginName);
}

} // namespace Quarx::Audio::PluginHost
