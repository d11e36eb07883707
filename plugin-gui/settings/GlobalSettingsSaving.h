#pragma once

namespace Quarx::Audio::Plugin {

class IAudioPluginDefaultSettings;

/// [main] Saves the global settings after the user changed them in the editor; when they cannot be written, tells the
/// user that the change lasts only while the plug-in runs. Answers whether they were saved.
bool SaveGlobalSettings(IAudioPluginDefaultSettings& settings);

} // namespace Quarx::Audio::Plugin
