/*
 * Holds a hosted plug-in together with its channel map and saved state, and configures its
 * processor from them. A new plug-in goes through `InstallPlugin`, which counts it, configures it
 * once the sample rate is known and then hands it the saved state. When a document is read, the
 * derived class must settle the map and the plug-in before `ReadState`, which fills whichever of
 * plug-in and saved state exists at that moment.
 */
#include "hosting/values/AudioPluginPropertyValue.h"

#include "audio/layout/LayoutQueries.h"
#include "audio/layout/ProcessInfo.h"
#include "foundation/core/TextFunctions.h"
#include "foundation/runtime/ObjectFactory.h"
#include "hosting/HostingBounds.h"
#include "hosting/log/HostingLog.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <utility>

namespace Quarx::Audio::PluginHost {
namespace {

/// The plug-ins loaded now, whoever loaded them.
std::atomic<int> loadedPlugins{0};

/// Deletes a loaded plug-in, and counts it gone.
struct SCountedDelete {
    // Runs when the last reference goes, on whichever thread that is, so the count has to be
    // atomic.
    void operator()(Plugin::IAudioPlugin* plugin) const {
        delete plugin;
        --loadedPlugins;
    }
};

using Plugin::IAudioPlugin;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;

constexpr const char* kIOMapItem = "ioMap";
constexpr const char* kHasStateItem = "savedState";
/// Older documents hold the state under this name alone.
constexpr const char* kStateItem = "plugin";
constexpr int kVariationEntries = 2;

template <class Interface>
std::pair<const char*, const void*> Offer(const Interface* implementation) {
    // The pointer becomes `const void*` only after its conversion to `Interface`. With virtual
    // bases the interfaces may lie at different addresses, so the caller must cast back to exactly
    // the type it asked for.
    return {Runtime::TypeId<Interface>(), implementation};
}

// A mapped count of 0 or more wins over the wanted one, and a negative one leaves the choice to
// the settings. With 4 available, mapped 6 and wanted 2 give 4, while mapped -1 and wanted 2 give
// 2.
int ChooseChannelCount(int mapped, int wanted, const DSP::IChannelInfos& available) {
    return std::min(mapped >= 0 ? mapped : wanted, available.GetCount());
}

} // namespace

void* CAudioPluginPropertyValue::GetInterface(const char* interfaceId) {
    return const_cast<void*>(GetConstInterface(interfaceId));
}

const void* CAudioPluginPropertyValue::GetConstInterface(const char* interfaceId) const {
    const std::pair<const char*, const void*> offers[] = {
        Offer<CAudioPluginPropertyValue>(this),
        Offer<IAudioPluginPropertyValue>(this),
        Offer<IAudioInit>(this),
        Offer<IPreferencesConnect>(this),
        Offer<IMetadataConnect>(this),
        Offer<IAudioPlugin>(GetLoadedPlugin()),
        Offer<DSP::CProcessorIOMap>(m_ioMap.IsSet() ? &m_ioMap : nullptr),
    };
    for (const auto& [id, implementation] : offers) {
        // A matching offer may itself be null, as for the plug-in while none is loaded. The caller
        // then gets the same answer as for an unknown id.
        if (Core::SafeStrEqual(id, interfaceId))
            return implementation;
    }
    return nullptr;
}

bool CAudioPluginPropertyValue::IsEqual(const IDynamicPropertyValue& other) const {
    const auto* value = Runtime::QueryInterface<CAudioPluginPropertyValue>(&other);
    return value && value->GetLoadedPlugin() == GetLoadedPlugin() && value->m_ioMap == m_ioMap;
}

Core::CCharString CAudioPluginPropertyValue::GetPluginName() const {
    const IAudioPlugin* plugin = GetLoadedPlugin();
    return plugin ? plugin->GetProductInfo().GetName() : m_name.c_str();
}

void CAudioPluginPropertyValue::SetIOMap(const DSP::CProcessorIOMap& map) {
    if (!m_ioMap.Differs(map))
        return;
    m_ioMap = map;
    UpdateIOConfiguration(false);
}

void CAudioPluginPropertyValue::SetAudioInitConfig(const DSP::CAudioInitSettings& settings) {
    // The new settings are stored before the comparison with the old ones, so the reconfiguration
    // already sees them.
    if (std::exchange(m_settings, settings) != settings)
        UpdateIOConfiguration(false);
}

void CAudioPluginPropertyValue::ConnectAudioInitConfig(const Runtime::IObjectFactory& metadata) {
    using DSP::IAudioInitConfig;
    DisconnectAudioInitConfig();
    void* config = metadata.CreateObject(IAudioInitConfig::kMetadataName, Runtime::TypeId<IAudioInitConfig>());
    // A null result leaves no configuration object, and `UpdateIOConfiguration` then uses the
    // host's settings unaltered.
    m_initConfig.reset(static_cast<IAudioInitConfig*>(config));
}

bool CAudioPluginPropertyValue::RefusesAnotherPlugin(const char* name, const std::string& where) {
    if (loadedPlugins < kMaxLoadedPlugins)
        return false;
    const std::string why =
        std::to_string(kMaxLoadedPlugins) + " plug-ins are loaded, the most that documents may load in one process";
    // The refusal is set for each refused plug-in; only the log message below is limited to the
    // first.
    SetLoadRefusal(("The plug-in is not loaded, since " + why + ".").c_str());
    static std::atomic_flag said;
    if (!said.test_and_set())
        ReportPluginNotLoaded(name, where, ("(" + why + "; this is said once, for every slot past them)").c_str());
    return true;
}

void CAudioPluginPropertyValue::InstallPlugin(std::unique_ptr<IAudioPlugin> plugin) {
    // The old reference goes before anything else, so a caller that wants to keep the old
    // plug-in's state must call `SavePluginState` first.
    ReleasePlugin();
    if (!plugin) {
        // Even an empty saved state is needed here: it gives a following `ReadState` something to
        // read into.
        if (!m_savedState)
            m_savedState.Set(CreateSavedState().release(), true);
        return;
    }

    using Owner = std::unique_ptr<IAudioPlugin, SCountedDelete>;
    using Holder = Core::MTRefCountItem<IAudioPlugin*, Owner>;
    // Counted before the owner exists, so that the decrement in its deleter has its counterpart.
    ++loadedPlugins;
    m_plugin = PluginReference::Adopt(new Holder(Owner(plugin.release())));
    // The processor is configured before the state is restored. A saved state without items is not
    // passed on, so the plug-in keeps the values it started with.
    UpdateIOConfigurationIfRunning(true);
    if (m_savedState && m_savedState->GetItems().GetItemCount() > 0)
        GetLoadedPlugin()->DeSerializeFrom(m_savedState->GetItems());
    DropSavedState();
}

void CAudioPluginPropertyValue::SavePluginState() {
    // Without a loaded plug-in, an earlier saved state stays as it is.
    if (const IAudioPlugin* plugin = GetLoadedPlugin()) {
        m_savedState.Set(CreateSavedState().release(), true);
        plugin->SerializeTo(m_savedState->GetItems());
    }
}

void CAudioPluginPropertyValue::UpdateIOConfiguration(bool reset) {
    if (!m_plugin)
        return;
    Plugin::IAudioProcessor& processor = GetLoadedPlugin()->GetAudioProcessor();
    const DSP::IProcessInfo& info = processor.GetProcessInfo();
    // The answer is used for this call only. `m_settings` keeps the host's values, so the next
    // reconfiguration starts from those again.
    const auto settings = m_initConfig ? m_initConfig->GetAudioInitConfig(info, m_settings) : m_settings;

    const int inputs = ChooseChannelCount(m_ioMap.GetInputsCount(), settings.inputCount, info.GetInputs());
    const int outputs = ChooseChannelCount(m_ioMap.GetOutputsCount(), settings.outputCount, info.GetOutputs());
    // The search uses the counts already limited to what the plug-in has, and `Init` gets the same
    // counts along with the index.
    const int index = DSP::FindIOConfiguration(info, inputs, outputs, settings.inputBusCount, settings.outputBusCount);
    processor.Init(settings.sampleRate, {.reset = reset,
                                         .maxBlockSize = settings.maxBlockSize,
                                         .variationEntries = kVariationEntries,
                                         .ioConfigurationIndex = index,
                                         .inputChannels = inputs,
                                         .outputChannels = outputs});
}

void CAudioPluginPropertyValue::UpdateIOConfigurationIfRunning(bool reset) {
    if (m_settings.sampleRate > 0)
        UpdateIOConfiguration(reset);
}

bool CAudioPluginPropertyValue::WriteHeader(IWriteDataStream& stream, const char* format) const {
    // Written before the return expression, so that a failure here does not keep the format from
    // being written.
    const bool mapWritten = stream.WriteObject(kIOMapItem, m_ioMap);
    return stream.WriteString(kFormatItem, format) && mapWritten;
}

bool CAudioPluginPropertyValue::WriteState(IWriteDataStream& stream) const {
    const Serialization::ISerializable* owner = GetStateOwner();
    const bool flagWritten = stream.WriteBool(kHasStateItem, owner != nullptr);
    return (!owner || stream.WriteObject(GetStateKey(), *owner)) && flagWritten;
}

bool CAudioPluginPropertyValue::ReadIOMap(const IReadDataStream& stream) {
    // Reads into a copy, so that the comparison below still has the old map. If the item is
    // absent, the map falls back to the default one, unless `HasChanged` is true: then absence
    // means that it stays as it was.
    DSP::CProcessorIOMap map = m_ioMap;
    if (!stream.ReadObject(kIOMapItem, map) && !stream.HasChanged())
        map = DSP::CProcessorIOMap();
    if (!m_ioMap.Differs(map))
        return false;
    m_ioMap = map;
    return true;
}

bool CAudioPluginPropertyValue::ReadState(const IReadDataStream& stream) {
    // Where `HasChanged` is true, a missing flag does not rule out a state, so the state is still
    // tried. Otherwise a missing flag means no state, and the answer is false.
    bool hasState = stream.HasChanged();
    const bool flagRead = stream.ReadBool(kHasStateItem, hasState);
    Serialization::ISerializable* owner = GetStateOwner();
    if (!hasState || !owner)
        return flagRead;
    // The key with the identity is tried first, then the older plain name. The result is true only
    // if the flag was read too.
    return (stream.ReadObject(GetStateKey(), *owner) || stream.ReadObject(kStateItem, *owner)) && flagRead;
}

Core::CCharString CAudioPluginPropertyValue::GetStateKey() const {
    // The identity must already be that of the plug-in being read, or the state is looked up under
    // another plug-in's name.
    return Core::CCharString(kStateItem) + GetIdentityText();
}

Serialization::ISerializable* CAudioPluginPropertyValue::GetStateOwner() const {
    if (m_plugin)
        return GetLoadedPlugin();
    return m_savedState.Get();
}

} // namespace Quarx::Audio::PluginHost
