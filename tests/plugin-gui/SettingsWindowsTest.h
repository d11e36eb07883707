#pragma once

#include "audio/connections/PluginGUIConnections.h"
#include "datamodel/info/ResponseCurve.h"
#include "plugin-gui/AudioPluginSkinGUI.h"
#include "tests/plugin-gui/Dialogs.h"

#include <optional>

namespace Quarx::Testing {

/// The tabs of both windows.
enum ETab : int { kGeneralTab, kInputTab, kOutputTab };

/// An open editor of the test filter, and the ways to its settings windows.
struct SSettingsWindowsTest : SDialogTest {
    SSettingsWindowsTest() { Restart(); }

    /// With no instance left the global settings are read from their file again.
    void Restart(STestFilterOptions options = {}) {
        instance.emplace(std::move(options));
        instance->Open();
    }

    void Edit(const char* menuItem, const DialogUser& user) {
        menus.Choose({menuItem});
        RunModal([&] { instance->Editor().ShowMainMenu(); }, user);
    }
    void EditPreset(const DialogUser& user) { Edit("Preset Settings...", user); }
    void EditGlobal(const DialogUser& user) { Edit("Global Settings...", user); }

    Audio::Plugin::IMIDICCSetting& Input(int index) { return InputSetting(*instance, index); }
    Core::TIValue<bool>& InputsAreGlobal() { return *instance->Connections().GetUseDefaultInputCCSettings(); }

    void GiveTheGainItsOwnController() {
        InputsAreGlobal().SetValue(false);
        Input(1).SetMIDIEnabled(true);
        Input(1).SetChannel(3);
        Input(1).SetNumber(20);
        Input(1).SetCurve(DataModel::Objects::kCurveLog3);
    }

    std::optional<CEditedInstance> instance;
};

} // namespace Quarx::Testing
