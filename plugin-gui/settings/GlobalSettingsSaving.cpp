/*
 * Passes on the answer of the settings' own `Save` and shows an error box when it fails; nothing
 * is rolled back, so the change stays in force for the running plug-in.
 */
#include "plugin-gui/settings/GlobalSettingsSaving.h"

#include "audio/connections/AudioPluginDefaultSettings.h"
#include "gui/macos/MessageBox.h"

namespace Quarx::Audio::Plugin {

bool SaveGlobalSettings(IAudioPluginDefaultSettings& settings) {
    if (settings.Save())
        return true;
    GUI::MessageBox::ShowError(nullptr,
                               "Could not save the global settings: their file cannot be written. The change holds "
                               "only until the plug-in is closed.",
                               "Save Settings Error");
    return false;
}

} // namespace Quarx::Audio::Plugin
