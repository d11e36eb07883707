#pragma once

#include "audio/connections/Preset.h"
#include "foundation/system/FilePath.h"

namespace Quarx::Audio::Plugin {

class CPresetsManager;

/// The name of the preset that a file holds: its name without the extension, as UTF-8 whatever the bytes of the file's
/// name, so that the preset box, the menu and a saved file all show the same text.
Core::CCharString GetPresetNameOfFile(const char* path);

/// The entry of one preset file, named after it.
class CXMLPresetFile : public virtual IPreset {
public:
    /// The plug-in's presets are borrowed.
    void SetPlugin(CPresetsManager* plugin) { m_plugin = plugin; }

    /// The index counts through all of the plug-in's presets.
    void Set(int index, const char* path);

    int GetIndex() const { return m_index; }
    const char* GetPath() const { return m_path; }
    const char* GetName() const override { return m_name; }

    /// When its file does not load, the entry stays selected, so that stepping through the presets gets past it, but
    /// the preset in force keeps its name.
    bool Apply() override;

private:
    System::CFilePath m_path;
    Core::CCharString m_name;
    int m_index = -1;
    CPresetsManager* m_plugin = nullptr;
};

} // namespace Quarx::Audio::Plugin
