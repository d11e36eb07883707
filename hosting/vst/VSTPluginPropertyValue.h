#pragma once

#include "hosting/values/FilePluginPropertyValue.h"
#include "hosting/values/TypedPropertyValue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Quarx::DataModel {
template <class T, class Info>
class TIConstCaptureObject;
}

namespace Quarx::Audio::VSTHost {

/// The folder of plug-ins unless the host's "vst_plugins_path" option names another.
const char* GetDefaultVSTFolder();
/// Without its dot.
const char* GetVSTExtension();

/// A hosted plug-in, named by its file and its unique id, which is also the id that a shell is asked for. Paths within
/// the folder of plug-ins are stored relative to it, and without their extension.
class CVSTPluginPropertyValue
    : public PluginHost::TTypedPropertyValue<CVSTPluginPropertyValue,
                                             PluginHost::TFilePluginPropertyValue<std::int32_t>> {
public:
    /// Only the same plug-in from the same file.
    bool IsEqual(const IDynamicPropertyValue& other) const override;

    /// Reads the option "vst_plugins_path", or "vst_plugins_path_x86", once; copies share it.
    void ConnectPreferences(Runtime::INamedObjectsFactory& options) override;
    void DisconnectPreferences() override { m_folderOption.reset(); }

    System::CFilePath GetVSTFolder() const;
    /// [main] Where plug-ins are looked for: the host's folder when it names one, else the system's conventional
    /// folders, whether or not they exist.
    std::vector<std::string> GetSearchFolders() const;

protected:
    std::unique_ptr<Plugin::IAudioPlugin> Instantiate(const char* path, std::int32_t& id) const override;
    const char* GetFormatName() const override { return "vst"; }
    System::CFilePath GetFolder() const override { return GetVSTFolder(); }
    System::CFilePath ResolveStoredPath(const char* stored) const override;
    std::vector<std::string> GetTrustedFolders() const override;
    const char* GetHowToTrustFolder() const override;
    bool WriteID(Serialization::IWriteDataStream& stream, const char* name, const std::int32_t& id) const override;
    bool ReadID(const Serialization::IReadDataStream& stream, const char* name, std::int32_t& id) const override;
    /// The id as an unsigned number.
    Core::CCharString GetIdentityText() const override;
    /// A record that names the file stands without an id.
    bool IsIDRequired() const override { return false; }
    std::unique_ptr<PluginHost::CSavedState> CreateSavedState() const override;

private:
    struct FolderOption;

    std::shared_ptr<FolderOption> m_folderOption;
};

} // namespace Quarx::Audio::VSTHost

QUARX_TYPE_INFO(Quarx::Audio::VSTHost::CVSTPluginPropertyValue, "CVSTPluginPropertyValue",
                "{37B3E375-2258-4189-8507-350088B68F4C}");
