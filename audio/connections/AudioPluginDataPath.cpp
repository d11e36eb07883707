/*
 * Finds the plug-in's data folder, either from the place of the loaded module or from an override
 * that is in force. The override is a plain global without a lock.
 */
#include "audio/connections/AudioPluginDataPath.h"

#include "foundation/system/FilePath.h"
#include "foundation/system/Modules.h"

#include <utility>

namespace Quarx::Audio::Plugin {
namespace {

// Null means the bundle's folder. Otherwise it points into the text of a living
// `CPluginDataPathOverride`, which owns it.
const char* overridingFolder = nullptr;

// Goes from the module's folder to its sibling: "Contents/MacOS" gives "Contents/Resources".
System::CFilePath FindBundleDataFolder() {
    System::CFilePath folder = System::CFilePath(System::CModuleInfo::FromAddress().GetPath()).GetDirectory();
    folder.RemoveTrailingSeparators();
    folder.ToParentDirectory();
    folder.Append("Resources");
    return folder;
}

} // namespace

Core::CCharString GetPluginDataPath() {
    System::CFilePath folder = overridingFolder ? System::CFilePath(overridingFolder) : FindBundleDataFolder();
    folder.AddTrailingSeparator();
    return folder;
}

// `m_folder` must stay declared before `m_previous`, whose initialiser already reads its text.
CPluginDataPathOverride::CPluginDataPathOverride(const char* folder)
    : m_folder(folder), m_previous(std::exchange(overridingFolder, m_folder.GetString())) {
}

// Nested overrides must end in reverse order, or a pointer to a destroyed text would be put back.
CPluginDataPathOverride::~CPluginDataPathOverride() {
    overridingFolder = m_previous;
}

} // namespace Quarx::Audio::Plugin
