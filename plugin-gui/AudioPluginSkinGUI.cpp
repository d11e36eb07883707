/*
 * Joins a skin window, a native container view and a plug-in's model into one editor.
 * SetConnections binds the editor to a plug-in or releases it, Open builds the container and loads
 * the skin into it, and Close takes both down again while the connections stay. Events from the
 * skin and the model are passed on to the status, the skin window and the host's listeners.
 * Methods that hold the context's lock call others that take it again, so the lock has to allow
 * nested locking by one thread.
 */
#include "plugin-gui/AudioPluginSkinGUI.h"

#include "SkinEngine/model/CustomActionFactory.h"
#include "SkinEngine/ui/EditorSize.h"
#include "audio/connections/AudioPluginModel.h"
#include "gui/macos/ViewFunctions.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr const char* kLoadPluginActionType = "load_plugin_action";
constexpr int kIdlePeriodMilliseconds = 100;

} // namespace

std::unique_ptr<IPluginGUI> CreateSkinGUI(LoadPluginActionFactoryMaker maker) {
    return CreateCustomSkinGUI(maker);
}

std::unique_ptr<ICustomPluginGUI> CreateCustomSkinGUI(LoadPluginActionFactoryMaker maker) {
    return std::make_unique<CAudioPluginSkinGUI>(maker);
}

CAudioPluginSkinGUI::CAudioPluginSkinGUI(LoadPluginActionFactoryMaker makeLoadPluginFactory)
    : m_makeLoadPluginFactory(makeLoadPluginFactory),
      m_skinStateChanged(m_context.skinWindow.GetStateChangedEvent(), [this] { OnSkinStateChanged(); }),
      m_skinEdited(m_context.skinWindow.GetEditedEvent(), [this] { m_status.SetModified(true); }) {
    m_context.skinWindow.SetDefaultRightClickAction(&m_actions.mainMenu);
}

// The skin's events are disconnected first, so that the teardown cannot call back into this
// object. SetConnections with null then closes the editor, stops the idle timer and removes the
// action factory.
CAudioPluginSkinGUI::~CAudioPluginSkinGUI() {
    m_skinStateChanged.Disconnect();
    m_skinEdited.Disconnect();
    CAudioPluginSkinGUI::SetConnections(nullptr);
}

bool CAudioPluginSkinGUI::SerializeTo(Serialization::IWriteDataStream& stream) const {
    m_state.WriteSkinState(stream);
    return true;
}

bool CAudioPluginSkinGUI::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    m_state.ReadSkinState(stream);
    return true;
}

void CAudioPluginSkinGUI::SetConnections(const IPluginGUIConnections* connections) {
    const Core::CAutoLock lock(m_context.lock);
    // Closing comes first, so the skin is unloaded while the old connections are still in place.
    CAudioPluginSkinGUI::Close();

    System::ITimerProvider& timers = m_context.container.GetTimerProvider();
    CGUIConnections& plugin = m_context.connections;
    // The old command has to be stopped before AssignFrom overwrites it, as the timer is found by
    // that command.
    if (plugin.idleCommand)
        timers.KillTimer(plugin.idleCommand, false);
    m_context.skinWindow.GetModelFactory().UnregisterCustomActionFactory(kLoadPluginActionType);

    plugin.AssignFrom(connections);
    // Runs before the null check, so handlers on the former model are dropped even when no new
    // plug-in is connected.
    ConnectPluginModel();
    m_undo.Connect();
    m_status.Connect();
    m_publisher.Connect();
    if (!connections)
        return;

    m_actions.ApplyOptions(plugin.options);
    ConnectLoadPluginAction();
    if (plugin.idleCommand)
        timers.SetTimer(kIdlePeriodMilliseconds, plugin.idleCommand);
    m_loader.FollowGlobalSkin();
}

// Drops the old handlers first, then follows the new model if there is one. State changes are
// posted to the skin window, while edits mark it as changed.
void CAudioPluginSkinGUI::ConnectPluginModel() {
    m_modelStateChanged.Disconnect();
    m_modelEdited.Disconnect();
    if (const IAudioPluginModel* model = m_context.connections.pluginModel) {
        m_modelStateChanged = {model->GetStateChangedEvent(), [this] { m_context.skinWindow.PostStateChanged(); }};
        m_modelEdited = {model->GetEditedEvent(), [this] { m_context.skinWindow.MarkChanged(); }};
    }
}

void CAudioPluginSkinGUI::ConnectLoadPluginAction() {
    if (!m_makeLoadPluginFactory)
        return;
    const IAudioPluginModel* model = m_context.connections.pluginModel;
    auto factory = m_makeLoadPluginFactory(m_context.skinWindow.GetSkinUI(), m_context.relayCommand,
                                           model ? model->GetPreferencesModel() : nullptr);
    // The unique pointer gives up the factory here, and the last argument passes it on as owned.
    // SetConnections unregisters this name before each new registration.
    RegisterCustomAction(kLoadPluginActionType, factory.release(), true);
}

bool CAudioPluginSkinGUI::Open(GUI::NativeViewHandle parent) {
    if (!parent)
        return false;
    const Core::CAutoLock lock(m_context.lock);
    GUI::CIsolationWidget& container = m_context.container;
    // An editor that is still open only moves its existing view under the new parent. The skin is
    // not loaded again, so its state on screen is kept.
    if (container.HasNativeObject() && m_context.IsOpen()) {
        GUI::OSXGUIUtils::AddChildView(container.GetNativeView(), parent);
        FitContainerToSkin();
        m_context.skinWindow.ReapplyOpacity();
        return true;
    }

    // The host may have taken the views down with its own.
    Close();
    container.SetPosition({0, 0});
    container.Show(false);
    container.CreateInNativeView(parent);
    m_skinResized = {m_context.skinWindow.GetSizeChangedEvent(), [this] { OnSkinResized(); }};

    // No timer ticked while the editor was closed.
    m_status.UpdatePresetInfo();
    m_loader.LoadSkin();
    // Sizes the container at once, without waiting for the call that OnSkinResized posts.
    FitContainerToSkin();
    container.UpdateZOrder();
    m_undo.UpdateSnapshot();
    return true;
}

// Also runs when nothing is open, since Open and SetConnections call it without asking. The resize
// handler goes before the skin, so unloading cannot start another resize, and the skin goes before
// the container that shows it.
void CAudioPluginSkinGUI::Close() {
    const Core::CAutoLock lock(m_context.lock);
    m_settings.Close();
    m_skinResized.Disconnect();
    m_loader.UnloadSkin();
    m_context.container.Destroy();
    m_state.ApplyTempStates();
    // While this is true OnSkinResized posts nothing, so a reopened editor must start with false.
    m_resizePending = false;
}

void CAudioPluginSkinGUI::SetVisible(bool visible) {
    if (visible != m_context.skinWindow.IsShown())
        m_context.container.Show(visible);
}

void CAudioPluginSkinGUI::SetBounds(const Core::C2DRectangle& bounds) {
    // A host may ask for any size; the editor's buffers follow it.
    const Core::C2DSize size = AppEngine::LimitEditorSize(bounds.size);
    // The container and the skin window get the same limited size, so neither is larger than the
    // other.
    m_context.container.SetPosition(bounds.origin);
    m_context.container.SetSize(size);
    m_context.skinWindow.SetSize(size);
}

void CAudioPluginSkinGUI::Redraw() {
    m_context.container.Invalidate();
}

Core::IEventProvider& CAudioPluginSkinGUI::GetOpacityChangedEvent() const {
    return m_context.skinWindow.GetWindowOpacityChangedEvent();
}

// Gathers a burst of resizes into one posted call: the first sets the flag, and the others return
// until that call has run. If Post answers false, the next resize tries again.
void CAudioPluginSkinGUI::OnSkinResized() {
    if (!m_context.IsOpen() || m_resizePending)
        return;
    m_resizePending = m_context.Post([this] {
        // Cleared before fitting, so that a resize caused by the fitting itself can be posted.
        // Listeners are told last, when the container already has its new size.
        m_resizePending = false;
        FitContainerToSkin();
        m_sizeChanged.Notify();
    });
}

void CAudioPluginSkinGUI::OnSkinStateChanged() {
    // A state change counts as a modification only while the skin's UI holds the capture.
    // Listeners are notified either way.
    if (m_context.skinWindow.GetSkinUI().IsCaptured())
        m_status.SetModified(true);
    m_stateChanged.Notify();
}

void CAudioPluginSkinGUI::SuspendModel() {
    const Core::CAutoLock lock(m_context.lock);
    if (!m_context.IsOnForeignThread()) {
        DoSuspendModel();
        return;
    }
    // The proxies stop following the plug-in at once; the rest has to wait for the UI thread.
    m_context.skinWindow.GetSkinModel().SetRefreshFlag(false);
    m_context.Post([this] { DoSuspendModel(); });
}

// On a foreign thread the model is not yet enabled when this returns.
void CAudioPluginSkinGUI::ResumeModel() {
    const Core::CAutoLock lock(m_context.lock);
    if (m_context.IsOnForeignThread())
        m_context.Post([this] { DoResumeModel(); });
    else
        DoResumeModel();
}

// Takes the lock itself, because a posted call runs after SuspendModel has let go of it. The
// refresh flag returns to true only once the model is disabled, which ends the pause that
// SuspendModel began on a foreign thread.
void CAudioPluginSkinGUI::DoSuspendModel() {
    const Core::CAutoLock lock(m_context.lock);
    m_context.skinWindow.GetSkinModel().Enable(false);
    m_context.skinWindow.GetSkinModel().SetRefreshFlag(true);
}

void CAudioPluginSkinGUI::DoResumeModel() {
    const Core::CAutoLock lock(m_context.lock);
    m_context.skinWindow.GetSkinModel().Enable(true);
}

// The name used by ConnectLoadPluginAction is not free for others: SetConnections removes whatever
// is registered under it.
bool CAudioPluginSkinGUI::RegisterCustomAction(const char* name, AppEngine::ICustomActionFactory* factory, bool owned) {
    return m_context.skinWindow.GetModelFactory().RegisterCustomActionFactory(name, factory, owned);
}

bool CAudioPluginSkinGUI::RegisterUIObject(const char* name, AppEngine::ICustomWidgetFactory* factory, bool owned) {
    return m_context.skinWindow.GetUIFactory().AddCustomWidgetFactory(name, factory, owned);
}

} // namespace Quarx::Audio::Plugin
