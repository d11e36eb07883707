/*
 * Keeps the preset name and file that the editor shows in step with the plug-in's presets manager.
 * `Connect` subscribes to the manager's change event and reads the state once; after that, a
 * change goes through the timer adapter, which runs `UpdatePresetInfo` on a tick.
 */
#include "plugin-gui/presets/PresetStatus.h"

#include "audio/connections/AudioPluginDataPath.h"
#include "audio/connections/PresetsManager.h"
#include "plugin-gui/EditorContext.h"

namespace Quarx::Audio::Plugin {

CPresetStatus::CPresetStatus(SEditorContext& context)
    : m_context(context), m_updateOnTick(&context.container.GetTimerProvider(), &m_update, false) {
}

void CPresetStatus::Connect() {
    // The old subscription goes first, since the new connections may have no manager to replace it
    // with.
    m_presetChanged.reset();
    m_file.Empty();
    if (IPresetsManager* presets = m_context.connections.presetsManager)
        m_presetChanged.emplace(&presets->GetPresetChangedEvent(), &m_updateOnTick);
    else
        m_savable.SetValue(false);
    UpdatePresetInfo();
}

void CPresetStatus::UpdatePresetInfo() {
    const IPresetsManager* presets = m_context.connections.presetsManager;
    if (!presets)
        return;

    m_file = presets->GetCurrentPresetFile();
    // A preset in the factory folder counts as having no file, which also keeps "Save" off it.
    if (IsFactoryFile(m_file))
        m_file.Empty();
    m_savable.SetValue(m_context.connections.options.stateSavingEnabled && !m_file.IsEmpty());

    if (const Core::CCharString name = presets->GetCurrentPresetName(); name != m_name) {
        m_name = name;
        m_nameChanged.Notify();
    }
}

bool CPresetStatus::IsFactoryFile(const char* path) const {
    const IAudioPluginDataPath* folders = m_context.connections.dataPath;
    return folders && System::CFilePath(path).MakeRelative(folders->GetFactoryPresetsFolder());
}

void CPresetStatus::SetModified(bool modified) {
    StoreModified(modified);
    AnnounceModified();
}

} // namespace Quarx::Audio::Plugin
