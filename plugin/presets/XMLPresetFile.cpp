#include "plugin/presets/XMLPresetFile.h"

#include "foundation/text/Utf8.h"
#include "plugin/presets/PresetsManager.h"

namespace Quarx::Audio::Plugin {

Core::CCharString GetPresetNameOfFile(const char* path) {
    return CoreUtilities::ToValidUtf8(System::CFilePath(path).GetFileNameWithoutExtension().View());
}

void CXMLPresetFile::Set(int index, const char* path) {
    m_index = index;
    m_path.Assign(path);
    m_name = GetPresetNameOfFile(path);
}

bool CXMLPresetFile::Apply() {
    if (!m_plugin)
        return false;
    // A listener may have the folders scanned again, which destroys this entry.
    const CXMLPresetFile entry = *this;
    return entry.m_plugin->LoadPresetEntry(entry.m_index, entry.m_path);
}

} // namespace Quarx::Audio::Plugin
