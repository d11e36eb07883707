/*
 * Fills the skin window with what a skin may refer to, in two steps that the loader calls for each
 * build: DefineSkinSymbols sets variables, and PublishObjects then adds actions and values, using
 * the filter from the first pass. Connect has to run before a skin is built, because
 * m_lastMIDIMessage also serves as the sign that there is a MIDI controller. Actions made for
 * single controls belong to m_skinActions and last until the skin is unloaded, while the editor's
 * own actions are merely lent to each skin.
 */
#include "plugin-gui/skins/SkinPublisher.h"

#include "SkinEngine/exposure/PluginSkinModel.h"
#include "SkinEngine/model/ModelImport.h"
#include "audio/connections/AudioPluginModel.h"
#include "audio/connections/MIDIController.h"
#include "datamodel/wrappers/CaptureValueWrapper.h"
#include "plugin-gui/EditorActions.h"
#include "plugin-gui/EditorContext.h"
#include "plugin-gui/UndoSteps.h"
#include "plugin-gui/midi/MIDIAutomSetupCommand.h"
#include "plugin-gui/midi/ParamInfoList.h"
#include "plugin-gui/presets/PresetStatus.h"

namespace Quarx::Audio::Plugin {
namespace {

using DataModel::Objects::IConstAction;

void SwitchOff(Core::TIValue<bool>* flag) {
    if (flag)
        flag->SetValue(false);
}

} // namespace

// The two commands look up their flag when they run, not here, so they follow later changes of the
// connections, and a missing flag is ignored. They refer to the context itself, which has to
// outlive this object.
CSkinPublisher::CSkinPublisher(SEditorContext& context, CEditorActions& actions, CUndoSteps& undo,
                               const CPresetStatus& status)
    : m_context(context), m_actions(actions), m_undo(undo), m_status(status),
      m_useOwnInputSettings([&context] { SwitchOff(context.connections.useDefaultInputCCSettings); }),
      m_useOwnOutputSettings([&context] { SwitchOff(context.connections.useDefaultOutputCCSettings); }) {
}

void CSkinPublisher::Connect() {
    // Dropped first, so that connections without a MIDI controller do not leave a proxy for the
    // previous one behind.
    m_lastMIDIMessage.reset();
    if (const IMIDIController* midi = m_context.connections.midiController)
        m_lastMIDIMessage.emplace(midi->GetLastCCMessage(), m_context.skinWindow.GetTimerProvider());
}

void CSkinPublisher::DefineSkinSymbols() {
    Containers::CNamedAttributes& variables = m_context.skinWindow.GetModelFactory().GetVariables();
    // The same set of variables serves each build, so it is emptied first; otherwise a symbol
    // defined for an earlier skin could linger.
    variables.Clear();
    DefinePluginSkinSymbols(m_context.connections, variables);
    variables.CopyFrom(m_variables);
}

void CSkinPublisher::PublishObjects(const Filter& filter) {
    AppEngine::CGUISkinWindow& window = m_context.skinWindow;
    // Guards the calls below, since PublishControlSetupActions dereferences both the MIDI
    // controller and this proxy without a check. The preset's name and modified flag depend on the
    // same condition.
    if (m_lastMIDIMessage) {
        for (const bool isOutput : {false, true})
            PublishControlSetupActions(filter, isOutput);
        PublishPresetValues(filter);
    }
    BuildPluginSkinModel(m_context.connections, window.GetSkinModel(), &filter, &window.GetRefreshCommand(),
                         &window.GetChangeMarkCommand(), &m_useOwnInputSettings, &m_useOwnOutputSettings, m_polling);
    PublishEditorActions(filter);
    ImportPluginModels(filter);
}

void CSkinPublisher::PublishEditorActions(const Filter& filter) {
    // Answers null without a presets manager, and the loop below skips null actions. A skin then
    // finds no action of that name, while the other names are still offered.
    const auto withPresets = [this](IConstAction& action) {
        return m_context.connections.presetsManager ? &action : nullptr;
    };
    const std::pair<const char*, IConstAction*> actions[] = {
        {"OpenMenu", &m_actions.mainMenu},
        {"OpenPresetsMenu", &m_actions.presetsMenu},
        {"DisplayAbout", &m_actions.about},
        {"OpenManual", &m_actions.userManual},
        {"OpenWebsite", &m_actions.webSite},
        {"Undo", m_undo.GetUndoAction()},
        {"Redo", m_undo.GetRedoAction()},
        {"LoadPreset", withPresets(m_actions.loadPreset)},
        {"SavePreset", withPresets(m_actions.saveAs)},
        {"SaveCurrentPreset", withPresets(m_actions.save)},
        {"SaveAsDefaultPreset", withPresets(m_actions.saveAsUserDefault)},
        {"NextPreset", withPresets(m_actions.nextPreset)},
        {"PreviousPreset", withPresets(m_actions.previousPreset)},
        {"ResetPresetMIDISettings", &m_actions.resetMIDISettings},
    };
    for (const auto& [name, action] : actions) {
        if (action && filter.IsExposed(name))
            m_context.skinWindow.GetSkinModel().AddConstAction(name, action, &filter, false);
    }
}

// Needs a MIDI controller and a proxy from Connect. Handles one direction per call, and pairs the
// setting and the parameter info that share an index.
void CSkinPublisher::PublishControlSetupActions(const Filter& filter, bool isOutput) {
    const CGUIConnections& plugin = m_context.connections;
    IMIDIController& midi = *plugin.midiController;
    IMIDICCSettings& settings = isOutput ? midi.GetOutputCCSettings() : midi.GetInputCCSettings();
    const ParamInfoList infos = isOutput ? ListParamInfos(plugin.outputParams) : ListParamInfos(plugin.inputParams);
    Core::TIValue<bool>* useGlobal = isOutput ? plugin.useDefaultOutputCCSettings : plugin.useDefaultInputCCSettings;

    // Stops at the shorter of the two lists: with 8 settings and 5 infos, the indices 0 to 4 are
    // offered.
    for (int index = 0; index < settings.GetCount() && index < std::ssize(infos); ++index) {
        Core::CCharString name;
        // The index counts from 0, so the fourth output is "Show_dsp.output3_ControlSetup". Skins
        // refer to these names, so a change of the format breaks existing ones.
        name.Format("Show_%s%d_ControlSetup", isOutput ? "dsp.output" : "dsp.input", index);
        if (!filter.IsExposed(name))
            continue;
        auto* command = new CMIDIAutomSetupCommand(
            m_context, *m_lastMIDIMessage, {settings[index], *infos[static_cast<size_t>(index)], useGlobal, isOutput});
        // Kept here because the model gets only the plain pointer. ReleaseSkinObjects destroys the
        // action, so it may run only once the model has been unloaded.
        const auto& action = m_skinActions.emplace_back(std::make_unique<DataModel::Objects::CAction>(command, true));
        m_context.skinWindow.GetSkinModel().AddConstAction(name, action.get(), &filter, false);
    }
}

void CSkinPublisher::PublishPresetValues(const Filter& filter) {
    using namespace DataModel;
    AppEngine::ISkinModel& model = m_context.skinWindow.GetSkinModel();

    if (const char* id = "current_preset.name"; filter.IsExposed(id)) {
        // Reads the name through the getter and is given the matching change event, so that the
        // skin can follow a new name without being built again. The status has to outlive the
        // skin's model.
        auto* name = new CConstStringWrapper(&m_status, &CPresetStatus::GetName, &m_status.GetNameChangedEvent());
        name->GetInfo().CopyFrom(Objects::CStringInfo("Preset Name", "", "No Name"));
        model.AddDisconnectableConstString(id, name, &filter, true);
    }
    if (const char* id = "current_preset.modified"; filter.IsExposed(id)) {
        auto* flag = new CConstParamWrapper(&m_status, &CPresetStatus::IsModified, &m_status.GetModifiedChangedEvent());
        flag->GetInfo().CopyFrom(Objects::CParamInfo(Objects::kParamTypeBoolean, 0, 1, 0, "Preset Modified"));
        model.AddDisconnectableConstParam(id, flag, &filter, true);
    }
}

void CSkinPublisher::ImportPluginModels(const Filter& filter) {
    const IAudioPluginModel* models = m_context.connections.pluginModel;
    if (!models)
        return;
    // Each of the three models may be missing on its own, and the filter limits what is taken from
    // those that exist.
    for (auto* model : {models->GetInstanceModel(), models->GetGlobalModel(), models->GetPreferencesModel()}) {
        if (model)
            AppEngine::ImportObjectsWithProxies(m_context.skinWindow.GetSkinModel(), *model, &filter);
    }
}

} // namespace Quarx::Audio::Plugin
