/*
 * Names a hosted plug-in by file path and unique id, and supplies what the shared file-based value
 * needs: where to look, how to load, how to store the id. The folder that the host's option names
 * runs through much of it: `ConnectPreferences` finds the option, `GetVSTFolder` reads it under
 * its lock, and the search, the trusted folders and the resolving of stored paths build on that.
 * Without an option the default folder and the system's conventional folders take its place.
 */
#include "hosting/vst/VSTPluginPropertyValue.h"

#include "datamodel/CaptureObject.h"
#include "foundation/runtime/NamedObjectsFactory.h"
#include "foundation/runtime/ObjectFactory.h"
#include "foundation/system/CriticalSection.h"
#include "hosting/values/PluginFolders.h"
#include "hosting/values/PluginPath.h"
#include "hosting/vst/VSTHost.h"
#include "hosting/vst/VSTPluginAdapter.h"
#include "hosting/vst/VSTState.h"

#include <algorithm>
#include <string>

namespace Quarx::Audio::VSTHost {

namespace {

constexpr const char* kFolderOption = "vst_plugins_path";
constexpr const char* kFolderOptionSuffix = "_x86";

} // namespace

/// The host's option, which a reading may meet while another thread changes it.
struct CVSTPluginPropertyValue::FolderOption {
    std::unique_ptr<DataModel::ICaptureString> option;
    // Mutable so that a reading through a const holder can still take the lock.
    mutable System::CCriticalSection lock;
};

/// Where the system's packages install plug-ins.
const char* GetDefaultVSTFolder() {
    return "/usr/lib/vst";
}

const char* GetVSTExtension() {
    return "vst";
}

// The base comparison alone does not settle it: the other value must also be of this class and
// hold the same path.
bool CVSTPluginPropertyValue::IsEqual(const IDynamicPropertyValue& other) const {
    if (!TFilePluginPropertyValue::IsEqual(other))
        return false;
    const auto* value = Runtime::QueryInterface<CVSTPluginPropertyValue>(&other);
    return value && value->GetPath() == GetPath();
}

void CVSTPluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory& options) {
    // The first option found stays until `DisconnectPreferences` lets go of it, so a second call
    // changes nothing.
    if (m_folderOption)
        return;
    auto option = Runtime::CreateNamedObject<DataModel::ICaptureString>(options, kFolderOption);
    if (!option) {
        const std::string name = std::string(kFolderOption) + kFolderOptionSuffix;
        option = Runtime::CreateNamedObject<DataModel::ICaptureString>(options, name.c_str());
    }
    // The holder is made only around an option that exists, so elsewhere a non-null
    // `m_folderOption` is enough to read it.
    if (option) {
        m_folderOption = std::make_shared<FolderOption>();
        m_folderOption->option = std::move(option);
    }
}

System::CFilePath CVSTPluginPropertyValue::GetVSTFolder() const {
    System::CFilePath folder = GetDefaultVSTFolder();
    if (m_folderOption) {
        // The value is copied into `folder` under the lock; normalizing works on the copy and
        // needs none.
        const Core::CAutoLock lock(m_folderOption->lock);
        folder = m_folderOption->option->GetValue();
    }
    folder.Normalize();
    return folder;
}

std::vector<std::string> CVSTPluginPropertyValue::GetSearchFolders() const {
    if (m_folderOption)
        return {GetVSTFolder().c_str()};
    return PluginHost::GetPluginFolders(PluginHost::GetVSTConvention());
}

// `id` goes in as the plug-in to ask for and comes out as the one the loaded effect tells. When
// loading fails, this method does not assign it.
std::unique_ptr<Plugin::IAudioPlugin> CVSTPluginPropertyValue::Instantiate(const char* path, std::int32_t& id) const {
    auto adapter = InstantiateVSTPlugin(path, id);
    if (adapter)
        id = adapter->GetUniqueID();
    return adapter;
}

std::vector<std::string> CVSTPluginPropertyValue::GetTrustedFolders() const {
    std::vector<std::string> folders = PluginHost::GetPluginFolders(PluginHost::GetVSTConvention());
    // The folder is added only if the list lacks it. The comparison is of exact text, against the
    // normalized form that `GetVSTFolder` gives.
    if (const std::string chosen = GetVSTFolder().c_str(); std::ranges::find(folders, chosen) == folders.end())
        folders.push_back(chosen);
    return folders;
}

const char* CVSTPluginPropertyValue::GetHowToTrustFolder() const {
    return ", or name its folder in VST_PATH or LXVST_PATH (folders separated by ':'), or as the vst plug-ins "
           "directory "
           "in the preferences.";
}

System::CFilePath CVSTPluginPropertyValue::ResolveStoredPath(const char* stored) const {
    return PluginHost::FindStoredPluginPath(stored, GetVSTFolder(), GetSearchFolders(), GetVSTExtension());
}

bool CVSTPluginPropertyValue::WriteID(Serialization::IWriteDataStream& stream, const char* name,
                                      const std::int32_t& id) const {
    return stream.WriteInt(name, id);
}

bool CVSTPluginPropertyValue::ReadID(const Serialization::IReadDataStream& stream, const char* name,
                                     std::int32_t& id) const {
    return stream.ReadInt(name, id);
}

Core::CCharString CVSTPluginPropertyValue::GetIdentityText() const {
    // The cast keeps the bits, so an id of -1 reads 4294967295.
    return Core::CCharString(std::to_string(static_cast<std::uint32_t>(GetPluginID())).c_str());
}

std::unique_ptr<PluginHost::CSavedState> CVSTPluginPropertyValue::CreateSavedState() const {
    return std::make_unique<CVSTStateData>();
}

} // namespace Quarx::Audio::VSTHost

template struct Quarx::Runtime::TStaticFactory<Quarx::Audio::VSTHost::CVSTPluginPropertyValue,
                                               Quarx::DataModel::Objects::IDynamicPropertyValue>;
template struct Quarx::Runtime::TStaticFactory<Quarx::Audio::VSTHost::CVSTPluginPropertyValue,
                                               Quarx::Audio::PluginHost::IAudioPluginPropertyValue>;
