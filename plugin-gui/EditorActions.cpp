/*
 * Ties titles to member functions of the editor and of its preset commands, so that menus and
 * skins can trigger them as actions. Those given the UI thread's invoker run on a later turn of
 * that thread. Whether an action is enabled has three sources here: Save follows the preset
 * status, Paste asks CanPaste, and Save As and Save As User Default follow the plug-in's options.
 */
#include "plugin-gui/EditorActions.h"

#include "plugin-gui/AudioPluginSkinGUI.h"

namespace Quarx::Audio::Plugin {

// clang-format off
CEditorActions::CEditorActions(CAudioPluginSkinGUI& editor, CPresetCommands& presets, const CPresetStatus& status,
                               System::IThreadInvoker& uiThread)
    : mainMenu("", uiThread, editor, &CAudioPluginSkinGUI::ShowMainMenu),
      presetsMenu("Presets", uiThread, editor, &CAudioPluginSkinGUI::ShowPresetsMenu),
      about("About", uiThread, editor, &CAudioPluginSkinGUI::ShowAbout),
      userManual("User Manual", editor, &CAudioPluginSkinGUI::OpenManual),
      webSite("Check for Updates", editor, &CAudioPluginSkinGUI::OpenWebSite),
      legalInformation("Legal Information", editor, &CAudioPluginSkinGUI::OpenLegalInformation),
      loadPreset("Load...", uiThread, presets, &CPresetCommands::Load),
      nextPreset("Next Preset", uiThread, presets, &CPresetCommands::SelectNext),
      previousPreset("Previous Preset", uiThread, presets, &CPresetCommands::SelectPrevious),
      save("Save", presets, &CPresetCommands::Save),
      saveAs("Save As...", presets, &CPresetCommands::SaveAs),
      saveAsUserDefault("Save As User Default", presets, &CPresetCommands::SaveAsUserDefault),
      clearUserDefault("Clear User Default", presets, &CPresetCommands::ClearUserDefault),
      copy("Copy", presets, &CPresetCommands::Copy),
      paste("Paste", presets, &CPresetCommands::Paste, {.isEnabled = &CPresetCommands::CanPaste}),
      resetMIDISettings("", presets, &CPresetCommands::ResetMIDISettings) {
    // clang-format on
    const auto followStatus = [this, &status] { save.SetEnabled(status.GetSavable().GetValue()); };
    // The handler refers to this object and to the status, so the status has to outlive the
    // connection, a member that ends with the actions.
    m_savableChanged = {status.GetSavable().GetValueChangedEvent(), followStatus};
    // The event reports later changes; this call sets the state to begin with.
    followStatus();
}

void CEditorActions::ApplyOptions(const CAudioPluginOptions& options) {
    saveAs.SetEnabled(options.stateSavingEnabled);
    saveAsUserDefault.SetEnabled(options.stateSavingEnabled);
}

} // namespace Quarx::Audio::Plugin
