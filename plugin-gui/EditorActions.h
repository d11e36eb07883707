#pragma once

#include "datamodel/actions/ActionWrapper.h"

namespace Quarx::Audio::Plugin {

class CAudioPluginSkinGUI;
class CPresetCommands;
class CPresetStatus;
struct CAudioPluginOptions;

/// The actions that the editor's menus show and that skins trigger. Those that may replace the skin or open a menu are
/// asynchronous, so that the control that triggered them is out of the way by then.
class CEditorActions {
public:
    /// All are borrowed. The editor may still be under construction.
    CEditorActions(CAudioPluginSkinGUI& editor, CPresetCommands& presets, const CPresetStatus& status,
                   System::IThreadInvoker& uiThread);

    void ApplyOptions(const CAudioPluginOptions& options);

    DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> mainMenu, presetsMenu, about;
    DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> userManual, webSite, legalInformation;
    DataModel::Objects::TConstAsyncActionWrapper<CPresetCommands> loadPreset, nextPreset, previousPreset;
    DataModel::Objects::TActionWrapper<CPresetCommands> save, saveAs, saveAsUserDefault, clearUserDefault;
    DataModel::Objects::TActionWrapper<CPresetCommands> copy, paste, resetMIDISettings;

private:
    Core::CConnection m_savableChanged;
};

} // namespace Quarx::Audio::Plugin
