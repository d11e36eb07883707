/*
 * Derives the two user folders of a product in the constructor by appending the package's names to
 * the system's documents and preferences folders. Other user paths come from Join, which passes an
 * empty folder on as an empty path.
 */
#include "plugin/settings/AudioPluginDataPath.h"

#include "foundation/system/Files.h"

namespace Quarx::Audio::Plugin {

CAudioPluginDataPath::CAudioPluginDataPath(const IPackageInfo& package)
    : m_documentsFolder(GetProductFolder(System::GetUserDocumentsFolder(), package)),
      m_preferencesFolder(GetProductFolder(System::GetUserPreferencesFolder(), package)) {
}

bool CAudioPluginDataPath::operator==(const CAudioPluginDataPath& other) const {
    return m_dataFolder == other.m_dataFolder && m_documentsFolder == other.m_documentsFolder &&
           m_preferencesFolder == other.m_preferencesFolder;
}

Core::CCharString CAudioPluginDataPath::Join(const Core::CCharString& folder, const char* name) {
    return folder.IsEmpty() ? folder : folder + name;
}

Core::CCharString CAudioPluginDataPath::GetProductFolder(const Core::CCharString& root, const IPackageInfo& package) {
    System::CFilePath folder = root;
    // An empty name adds no level: "A", "B" and an empty variant give root/A/B/.
    for (const char* name : {package.GetManufacturer(), package.GetProductName(), package.GetVariant()}) {
        if (*name && !folder.IsEmpty())
            folder.Append(name);
    }
    // Join puts nothing between folder and name, so the folder must end in a separator.
    folder.AddTrailingSeparator();
    return folder;
}

} // namespace Quarx::Audio::Plugin
