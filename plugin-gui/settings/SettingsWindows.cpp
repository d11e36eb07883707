/*
 * Shows the settings dialog on copies of the preset's or the global settings and writes them back
 * only after OK. Both ways run alike: a session is filled with copies, `Run` shows the dialog
 * modally and hands the session over if it was accepted, and a commit method stores the values.
 * `m_session` is set only while a dialog is up, which keeps a second one from opening and lets
 * `Close` end the first from outside. A commit may also load another skin, mark the preset as
 * modified and add an undo step.
 */
#include "plugin-gui/settings/SettingsWindows.h"

#include "audio/connections/AudioPluginDefaultSettings.h"
#include "audio/connections/MIDIController.h"
#include "audio/control/ConstMIDICCMessageTimerProxy.h"
#include "audio/filter/ProductInfo.h"
#include "plugin-gui/EditorContext.h"
#include "plugin-gui/UndoSteps.h"
#include "plugin-gui/presets/PresetStatus.h"
#include "plugin-gui/settings/GlobalSettingsSaving.h"
#include "plugin-gui/settings/PluginSettingsDialog.h"
#include "plugin-gui/skins/SkinLoader.h"

namespace Quarx::Audio::Plugin {
namespace {

// A flag that is not connected reads as off, and `Store` skips it in the same way.
bool IsSet(const Core::TIValue<bool>* flag) {
    return flag && flag->GetValue();
}

void Store(Core::TIValue<bool>* flag, const Core::TValue<bool>& edited) {
    if (flag)
        flag->SetValue(edited.GetValue());
}

} // namespace

/// The copies that one showing of the dialog edits, and that dialog.
struct CSettingsWindows::SSession {
    // Needs a connected MIDI controller, which both callers check before they make a session.
    explicit SSession(SEditorContext& context)
        : lastMessage(context.connections.midiController->GetLastCCMessage(), context.container.GetTimerProvider()),
          inputParams(ListParamInfos(context.connections.inputParams)),
          outputParams(ListParamInfos(context.connections.outputParams)) {}

    // Passes the last message on by the container's timer, as the panes need their notifications
    // on the UI thread.
    CConstMIDICCMessageTimerProxy lastMessage;
    ParamInfoList inputParams, outputParams;
    CMIDICCSettings inputs, outputs;
    Core::TValue<bool> useGlobalInputs, useGlobalOutputs, useGlobalSkin;
    Core::TValue<double> refreshRate;
    DataModel::CCaptureText skinPath;
    // Last, so that it is destroyed first: it borrows the values above. It is made only once they
    // are filled.
    std::optional<CPluginSettingsDialog> dialog;
};

CSettingsWindows::CSettingsWindows(SEditorContext& context, CSkinLoader& loader, CPresetStatus& status,
                                   CUndoSteps& undo, Core::CEventProvider& stateChanged)
    : m_context(context), m_loader(loader), m_status(status), m_undo(undo), m_stateChanged(stateChanged) {
}

CSettingsWindows::~CSettingsWindows() = default;

void CSettingsWindows::Close() {
    m_session.reset();
}

void CSettingsWindows::ShowPresetSettings() {
    const CGUIConnections& plugin = m_context.connections;
    if (!plugin.midiController || m_session)
        return;

    m_session = std::make_unique<SSession>(m_context);
    SSession& copy = *m_session;
    AssignMIDICCSettings(copy.inputs, plugin.midiController->GetInputCCSettings());
    AssignMIDICCSettings(copy.outputs, plugin.midiController->GetOutputCCSettings());
    copy.useGlobalInputs.SetValue(IsSet(plugin.useDefaultInputCCSettings));
    copy.useGlobalOutputs.SetValue(IsSet(plugin.useDefaultOutputCCSettings));
    const SSkinChoice skin = m_loader.GetChoice();
    copy.useGlobalSkin.SetValue(skin.useGlobal);
    copy.skinPath = skin.path;

    // The null is the refresh rate, which is a global setting and so has no row in this window.
    copy.dialog.emplace(
        copy.lastMessage, copy.skinPath, SControlledParams{copy.inputParams, copy.inputs, &copy.useGlobalInputs},
        SControlledParams{copy.outputParams, copy.outputs, &copy.useGlobalOutputs}, nullptr, &copy.useGlobalSkin);
    if (const auto edited = Run("Current Preset Settings", m_presetWindowState))
        CommitPresetSettings(*edited);
}

void CSettingsWindows::ShowGlobalSettings() {
    const IAudioPluginDefaultSettings* defaults = m_context.connections.defaultSettings;
    if (!defaults || !m_context.connections.midiController || m_session)
        return;

    m_session = std::make_unique<SSession>(m_context);
    SSession& copy = *m_session;
    // The lists take their size from the plug-in's parameters before the stored values are read
    // into them, so each parameter gets a row.
    copy.inputs.Resize(static_cast<int>(copy.inputParams.size()));
    copy.outputs.Resize(static_cast<int>(copy.outputParams.size()));
    defaults->GetInputCCSettings(copy.inputs);
    defaults->GetOutputCCSettings(copy.outputs);
    copy.refreshRate.SetValue(defaults->GetOutputRefreshRate());
    copy.skinPath = defaults->GetSkinFile();

    copy.dialog.emplace(copy.lastMessage, copy.skinPath, SControlledParams{copy.inputParams, copy.inputs, nullptr},
                        SControlledParams{copy.outputParams, copy.outputs, nullptr}, &copy.refreshRate, nullptr);
    if (const auto edited = Run("Global Settings", m_globalWindowState))
        CommitGlobalSettings(*edited);
}

std::unique_ptr<CSettingsWindows::SSession> CSettingsWindows::Run(const char* title,
                                                                  Serialization::CMemDataObject& windowState) {
    CPluginSettingsDialog& dialog = *m_session->dialog;
    dialog.Show(false);
    dialog.CreateForWidget(m_context.skinWindow);
    const DSP::IConstFilterProductInfo* product = m_context.connections.productInfo;
    dialog.SetTitle(product ? Core::CCharString(product->GetName()) + " " + title : Core::CCharString(title));
    dialog.Center();
    // Selects a tab, so the window and its tabs have to be created by now.
    dialog.DeSerializeFrom(windowState);
    dialog.Show(true);

    const auto lifetime = dialog.WatchLifetime();
    const bool accepted = dialog.DoModal();
    // `Close` or the destructor may have run during the modal loop and destroyed the session with
    // its dialog. Then neither the dialog nor this object may be touched, not even `windowState`,
    // which is a member. The callers do nothing more when they get null.
    if (lifetime.expired())
        return nullptr;

    // Stored after Cancel as well, so the window opens on the same tab next time.
    windowState.Clear();
    dialog.SerializeTo(windowState);
    if (!accepted)
        Close();
    // Null after Cancel, since `Close` has just emptied it. After OK the caller becomes the owner
    // and the member is empty, so a `Close` during the commit cannot destroy the edited values.
    return std::move(m_session);
}

void CSettingsWindows::CommitPresetSettings(const SSession& edited) {
    const CGUIConnections& plugin = m_context.connections;
    const IAudioPluginDefaultSettings* defaults = plugin.defaultSettings;
    // Where the preset follows the global settings, their values replace the plug-in's and the
    // table's edits are dropped. Without global settings to read, the edited copy is used even if
    // the flag is on.
    if (defaults && edited.useGlobalInputs.GetValue())
        defaults->GetInputCCSettings(plugin.midiController->GetInputCCSettings());
    else
        CopyMIDICCSettings(edited.inputs, plugin.midiController->GetInputCCSettings());
    if (defaults && edited.useGlobalOutputs.GetValue())
        defaults->GetOutputCCSettings(plugin.midiController->GetOutputCCSettings());
    else
        CopyMIDICCSettings(edited.outputs, plugin.midiController->GetOutputCCSettings());
    Store(plugin.useDefaultInputCCSettings, edited.useGlobalInputs);
    Store(plugin.useDefaultOutputCCSettings, edited.useGlobalOutputs);

    const bool useGlobalSkin = edited.useGlobalSkin.GetValue();
    // Changes only the flag and keeps the path that is shown. `LoadOtherSkin` compares with that
    // path: with "a.xml" shown and "b.xml" chosen it sees a difference and loads. Had the new path
    // been set here, the two would match and the skin would not be loaded.
    m_loader.SetChoice({.path = m_loader.GetChoice().path, .useGlobal = useGlobalSkin});
    if (useGlobalSkin)
        LoadOtherSkin(defaults ? defaults->GetSkinFile() : Core::CCharString(""));
    else
        LoadOtherSkin(edited.skinPath.GetValue());

    // Reached after every OK, whether or not a value differs from before.
    m_status.SetModified(true);
    m_undo.AddUndoSnapshot();
    m_stateChanged.Notify();
}

void CSettingsWindows::CommitGlobalSettings(const SSession& edited) {
    // `ShowGlobalSettings` opens the dialog only with these connected.
    IAudioPluginDefaultSettings& defaults = *m_context.connections.defaultSettings;
    defaults.SetInputCCSettings(edited.inputs);
    defaults.SetOutputCCSettings(edited.outputs);
    defaults.SetOutputRefreshRate(edited.refreshRate.GetValue());

    // A typed path that does not load leaves the editor and the global skin as they were: the skin's own report is
    // the one message, and no fallback replaces a skin that worked.
    const SSkinChoice shown = m_loader.GetChoice();
    const char* typed = edited.skinPath.GetValue();
    // The path is tried only if the open editor shows the global skin and the path is a different
    // one. With a skin of the preset's own, an unchanged path or a closed editor, it is stored
    // untried.
    const bool follows = shown.useGlobal && shown.path != typed && m_context.IsOpen();
    const bool loaded = follows && m_loader.TrySkin(typed);
    if (loaded || !follows)
        defaults.SetSkinFile(typed);
    // Also reached when the skin did not load: the controller settings and the refresh rate are
    // kept all the same. The answer is not needed, as a failure has already been shown to the
    // user.
    SaveGlobalSettings(defaults);

    // Among these changes, only a newly loaded skin counts as a change to the current preset.
    if (loaded) {
        m_status.SetModified(true);
        m_undo.AddUndoSnapshot();
    }
}

bool CSettingsWindows::LoadOtherSkin(const char* path) {
    const SSkinChoice shown = m_loader.GetChoice();
    // Spares a reload of the skin that is already shown. True means that a load was started, not
    // that it succeeded.
    if (shown.path == path || !m_context.IsOpen())
        return false;
    // The choice comes first, because `LoadSkin` gets no path and works from what the loader
    // holds.
    m_loader.SetChoice({.path = path, .useGlobal = shown.useGlobal});
    m_loader.LoadSkin();
    return true;
}

} // namespace Quarx::Audio::Plugin
