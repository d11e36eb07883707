#include "plugin/presets/XMLPresetFile.h"

#include "plugin/presets/PresetsManager.h"

namespace Quarx::Audio::Plugin {

void CXMLPresetFile::Set(int index, const char* path) {
    m_index = index;
    m_path.Assign(path);
    m_name = m_path.GetFileNameWithoutExtension();
}

bool CXMLPresetFile::Apply() {
    if (!m_plugin)
        return false;
    // A listener may have the folders scanned again, which destroys this entry.
    const CXMLPresetFile entry = *this;
    return entry.m_plugin->LoadPresetEntry(entry.m_index, entry.m_path);
}

} // namespace Quarx::Audio::Plugin
