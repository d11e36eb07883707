#pragma once

#include "hosting/values/FilePluginPropertyValue.h"
#include "platform/vst3/Base.h"

namespace Quarx::Audio::Plugin {

/// Where VST3 bundles are installed, and their extension without the dot.
const char* GetVST3SystemFolder();
const char* GetVST3Extension();

} // namespace Quarx::Audio::Plugin

namespace Quarx::Audio::VST3Host {

/// A hosted VST3 plug-in: its bundle, its class and, while it is missing, its saved state.
class CVST3PluginPropertyValue final : public PluginHost::TFilePluginPropertyValue<Steinberg::FUID> {
public:
    static constexpr const char* kFormatName = "vst3";

    const void* GetConstInterface(const char* interfaceId) const override;
    DataModel::Objects::IDynamicPropertyValue* Clone() const override { return new CVST3PluginPropertyValue(*this); }
    /// Also the same class, wherever it was loaded from.
    bool IsEqual(const IDynamicPropertyValue& other) const override;
    const char* GetTypeId() const override;

    /// The class id as 32 hexadecimal digits, in stored order.
    static Core::CCharString FormatClassId(const Steinberg::FUID& id);
    /// Only exactly 32 hexadecimal digits change the id.
    static bool ParseClassId(const char* text, Steinberg::FUID& id);

protected:
    std::unique_ptr<Plugin::IAudioPlugin> Instantiate(const char* path, Steinberg::FUID& id) const override;
    const char* GetFormatName() const override { return kFormatName; }
    System::CFilePath GetFolder() const override { return Plugin::GetVST3SystemFolder(); }
    System::CFilePath ResolveStoredPath(const char* stored) const override;
    std::vector<std::string> GetTrustedFolders() const override;
    const char* GetHowToTrustFolder() const override;
    bool WriteID(Serialization::IWriteDataStream& stream, const char* name, const Steinberg::FUID& id) const override;
    bool ReadID(const Serialization::IReadDataStream& stream, const char* name, Steinberg::FUID& id) const override;

    std::unique_ptr<PluginHost::CSavedState> CreateSavedState() const override;
    Core::CCharString GetIdentityText() const override { return FormatClassId(GetPluginID()); }
};

} // namespace Quarx::Audio::VST3Host

QUARX_TYPE_INFO(Quarx::Audio::VST3Host::CVST3PluginPropertyValue, "CVST3PluginPropertyValue",
                "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}");
