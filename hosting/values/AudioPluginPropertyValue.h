#pragma once

#include "audio/layout/ProcessorIOMap.h"
#include "datamodel/info/DynamicPropertyValue.h"
#include "foundation/core/Ownership.h"
#include "foundation/core/RefCountItem.h"
#include "hosting/values/AudioInitConfig.h"
#include "hosting/values/SavedState.h"
#include "plugin/AudioPlugin.h"

#include <memory>

namespace Quarx::Audio::PluginHost {

/// One reference to a loaded plug-in. Whichever thread drops the last one unloads it.
using PluginReference = Core::RefCountItemPtr<Plugin::IAudioPlugin*>;

/// The value of a custom property that holds a hosted plug-in. Copies share the plug-in. A value takes no lock, and
/// reconfigures the plug-in on the calling thread: not while that is processing.
class IAudioPluginPropertyValue : public virtual DataModel::Objects::IDynamicPropertyValue,
                                  public virtual DSP::IAudioInit,
                                  public virtual Plugin::IPreferencesConnect,
                                  public virtual Plugin::IMetadataConnect {
public:
    /// [main] A copy; also known while the plug-in is missing.
    virtual Core::CCharString GetPluginName() const = 0;
    /// [any] Borrowed; keep it in a `PluginReference`, which holds a reference. Null when no plug-in is loaded.
    virtual Core::IRefCountItem<Plugin::IAudioPlugin*>* GetPlugin() const = 0;

    /// [main] The value's, valid until `SetIOMap`.
    virtual const DSP::CProcessorIOMap& GetIOMap() const = 0;
    /// [main] Copies the map.
    virtual void SetIOMap(const DSP::CProcessorIOMap& map) = 0;
};

/// What all formats have in common. A value is empty, loaded, or missing: then it keeps a saved state for the plug-in.
class CAudioPluginPropertyValue : public virtual IAudioPluginPropertyValue {
public:
    void* GetInterface(const char* interfaceId) override;
    /// Also offers the plug-in while one is loaded, and the I/O map while that is set.
    const void* GetConstInterface(const char* interfaceId) const override;
    /// The same loaded plug-in or none on both sides, and equal I/O maps.
    bool IsEqual(const IDynamicPropertyValue& other) const override;

    Core::CCharString GetPluginName() const override;
    Core::IRefCountItem<Plugin::IAudioPlugin*>* GetPlugin() const override { return m_plugin.Get(); }
    const DSP::CProcessorIOMap& GetIOMap() const override { return m_ioMap; }

    /// Both reconfigure the plug-in on a change.
    void SetIOMap(const DSP::CProcessorIOMap& map) override;
    void SetAudioInitConfig(const DSP::CAudioInitSettings& settings) override;

    /// Takes effect with the next reconfiguration.
    void ConnectAudioInitConfig(const Runtime::IObjectFactory& metadata) override;
    void DisconnectAudioInitConfig() override { m_initConfig.reset(); }

    void ConnectPreferences(Runtime::INamedObjectsFactory&) override {}
    void DisconnectPreferences() override {}

    /// Why the last plug-in that a document named was refused without being loaded; empty when none was.
    const Core::CCharString& GetLoadRefusal() const { return m_refusal; }

protected:
    static constexpr const char* kFormatItem = "type";
    static constexpr const char* kNameItem = "pluginName";

    virtual std::unique_ptr<CSavedState> CreateSavedState() const = 0;
    /// The plug-in's identity as it ends the name of the state's item.
    virtual Core::CCharString GetIdentityText() const = 0;

    Plugin::IAudioPlugin* GetLoadedPlugin() const { return m_plugin ? m_plugin->Get() : nullptr; }
    void ReleasePlugin() { m_plugin.Reset(); }
    /// Replaces the plug-in. A new one is configured and consumes the saved state; null leaves the value missing.
    void InstallPlugin(std::unique_ptr<Plugin::IAudioPlugin> plugin);

    /// Makes the state of the loaded plug-in, if there is one, the saved state.
    void SavePluginState();
    void DropSavedState() { m_savedState.Reset(); }

    /// The name to show while no plug-in is loaded.
    const Core::CCharString& GetStoredName() const { return m_name; }
    void SetStoredName(const char* name) { m_name = name; }
    void SetLoadRefusal(const char* text) { m_refusal = text; }
    /// [any] When as many plug-ins are loaded as documents may load in one process, makes that the refusal, says it
    /// once in the process, and answers true. `name` and `where` say which plug-in the document named.
    bool RefusesAnotherPlugin(const char* name, const std::string& where);

    /// Initialises the plug-in's processor for the settings and the I/O map.
    void UpdateIOConfiguration(bool reset);
    /// The same, unless the host has not yet told its sample rate.
    void UpdateIOConfigurationIfRunning(bool reset);

    /// Writes "ioMap" and "type".
    bool WriteHeader(Serialization::IWriteDataStream& stream, const char* format) const;
    /// Writes "savedState" and, when there is one, the state under `GetStateKey`.
    bool WriteState(Serialization::IWriteDataStream& stream) const;
    /// Takes over "ioMap" without reconfiguring, and answers whether that changed the map.
    bool ReadIOMap(const Serialization::IReadDataStream& stream);
    /// Reads what `WriteState` wrote into the plug-in, or into the saved state. False when something was missing.
    bool ReadState(const Serialization::IReadDataStream& stream);
    Core::CCharString GetStateKey() const;

private:
    Serialization::ISerializable* GetStateOwner() const;

    DSP::CAudioInitSettings m_settings;
    PluginReference m_plugin;
    DSP::CProcessorIOMap m_ioMap;
    std::shared_ptr<DSP::IAudioInitConfig> m_initConfig;
    Core::TOwnershipWithClone<CSavedState> m_savedState;
    Core::CCharString m_name;
    Core::CCharString m_refusal;
};

} // namespace Quarx::Audio::PluginHost

QUARX_TYPE_INFO(Quarx::Audio::PluginHost::IAudioPluginPropertyValue, "IAudioPluginPropertyValue",
                "{1CB9A905-C305-400d-8779-1D74B17255AB}");
QUARX_TYPE_INFO(Quarx::Audio::PluginHost::CAudioPluginPropertyValue, "CAudioPluginPropertyValue",
                "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}");
