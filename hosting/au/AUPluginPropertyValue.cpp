/*
 * Keeps a hosted unit as a property value that is identified by three codes. DeSerializeFrom reads
 * the codes and calls LoadNamed only when they differ from the present ones; LoadNamed decides
 * whether the unit's bundle may be opened, and Replace then swaps the plug-in, the name and the
 * identity together. When a unit is refused or does not open, the identity is still taken, so the
 * value goes on naming the unit it lacks. The state is read last, after any reload, so that it
 * reaches the unit that the record names.
 */
#include "hosting/au/AUPluginPropertyValue.h"

#include "foundation/runtime/ObjectFactory.h"
#include "foundation/serialization/DataStream.h"
#include "hosting/au/AUDiscovery.h"
#include "hosting/au/AUStateData.h"
#include "hosting/log/HostingLog.h"
#include "hosting/values/PluginFolders.h"

#include <string>

namespace Quarx::Audio::AUHost {
namespace {

constexpr const char* kFormatName = "au";

// Pairs a stream item with the member that it fills, so that describing, writing and reading share
// one table and cannot disagree on the order.
struct IdentityItem {
    const char* name;
    Platform::AU::OSType CAUComponentIdentity::*code;
};

constexpr IdentityItem kIdentityItems[] = {
    {"pluginID.type", &CAUComponentIdentity::componentType},
    {"pluginID.subType", &CAUComponentIdentity::componentSubType},
    {"pluginID.manufacturer", &CAUComponentIdentity::componentManufacturer},
};

/// The type, subtype and manufacturer as their four characters.
std::string DescribeCodes(const CAUComponentIdentity& identity) {
    // Each code is taken from its highest byte down: 0x61756678 gives 0x61, 0x75, 0x66, 0x78,
    // which reads 'aufx'. A space separates the quoted codes.
    std::string text;
    for (const auto& [item, code] : kIdentityItems) {
        const auto value = identity.*code;
        text += text.empty() ? "'" : " '";
        for (int shift = 24; shift >= 0; shift -= 8)
            text += static_cast<char>((value >> shift) & 0xFF);
        text += "'";
    }
    return text;
}

} // namespace

bool CAUPluginPropertyValue::IsEqual(const IDynamicPropertyValue& other) const {
    if (!CAudioPluginPropertyValue::IsEqual(other))
        return false;
    // A value of another kind gives null here, and so compares unequal.
    const auto* value = Runtime::QueryInterface<CAUPluginPropertyValue>(&other);
    return value && value->m_identity == m_identity;
}

bool CAUPluginPropertyValue::Load(const CAUComponentIdentity& identity, const char* name) {
    Replace(identity, name, true);
    return GetPlugin() != nullptr;
}

// The old plug-in and its kept state go before the new identity is set, so neither can be taken
// for the new unit's. InstallPlugin runs in either case, with null when the unit is not to be
// opened.
void CAUPluginPropertyValue::Replace(const CAUComponentIdentity& identity, const char* name, bool opens) {
    ReleasePlugin();
    DropSavedState();
    SetStoredName(name);
    m_identity = identity;
    InstallPlugin(opens ? InstantiateAUPlugin(identity) : nullptr);
}

bool CAUPluginPropertyValue::LoadNamed(const CAUComponentIdentity& identity, const char* name) {
    SetLoadRefusal("");
    const std::string bundle = FindAUBundle(identity);
    const std::vector<std::string> trusted = GetAUTrustedFolders();
    // An identity without a bundle also goes this way: there is nothing to distrust, and a failed
    // load is reported below as not installed.
    if (bundle.empty() || PluginHost::IsInPluginFolders(bundle, trusted) || PluginHost::IsChosenPlugin(bundle)) {
        if (!identity.IsEmpty() && RefusesAnotherPlugin(name, "the codes " + DescribeCodes(identity))) {
            // The unit stays closed, but its name and identity are recorded.
            Replace(identity, name, false);
            return false;
        }
        // An empty identity names no unit, so finding nothing for it is not reported.
        if (Load(identity, name) || identity.IsEmpty())
            return GetPlugin() != nullptr;
        PluginHost::ReportPluginNotLoaded(name, "the codes " + DescribeCodes(identity),
                                          bundle.empty() ? "(none is installed)" : "(it would not open)");
        return false;
    }
    // This format has no folders of the user's choice.
    const std::string refusal = PluginHost::DescribeUntrustedPlugin(bundle, trusted, ".");
    PluginHost::ReportToHostingLog(Core::IMessageLog::kError, refusal.c_str());
    // Whatever was loaded before is released here too; a refused unit does not leave the previous
    // one in place.
    Replace(identity, name, false);
    SetLoadRefusal(refusal.c_str());
    return false;
}

bool CAUPluginPropertyValue::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = WriteHeader(stream, kFormatName);
    written &= stream.WriteString(kNameItem, GetStoredName());
    for (const auto& [name, code] : kIdentityItems)
        written &= stream.WriteInt(name, static_cast<std::int32_t>(m_identity.*code));
    // WriteState comes first in the expression so that it runs even when an earlier item failed.
    return WriteState(stream) && written;
}

bool CAUPluginPropertyValue::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    const bool mapChanged = ReadIOMap(stream);
    Core::CCharString text;
    const bool formatRead = stream.ReadText(kFormatItem, text);
    Core::CCharString name;
    const bool nameRead = stream.ReadText(kNameItem, name);

    CAUComponentIdentity identity = m_identity;
    bool identityRead = true;
    for (const auto& [item, code] : kIdentityItems) {
        // Starts from the present code, so a read that leaves the value untouched keeps that code
        // and causes no reload.
        std::int32_t value = static_cast<std::int32_t>(identity.*code);
        identityRead &= stream.ReadInt(item, value);
        identity.*code = static_cast<Platform::AU::OSType>(value);
    }
    const bool reload = identity != m_identity;
    if (reload)
        LoadNamed(identity, name);
    else
        SetStoredName(name);

    const bool stateRead = ReadState(stream);
    // On a reload the plug-in was installed after the map had been read, so only a unit that
    // stayed in place needs the update.
    if (mapChanged && !reload)
        UpdateIOConfigurationIfRunning(false);
    return (formatRead && nameRead && identityRead && stateRead) || stream.HasChanged();
}

std::unique_ptr<PluginHost::CSavedState> CAUPluginPropertyValue::CreateSavedState() const {
    return std::make_unique<CAUStateData>();
}

// The manufacturer comes before the subtype, unlike in the item table: type 1, subtype 2 and
// manufacturer 3 give "1_3_2". The state's item name contains this text, so another order would no
// longer find stored states.
Core::CCharString CAUPluginPropertyValue::GetIdentityText() const {
    const std::string text = std::to_string(m_identity.componentType) + "_" +
                             std::to_string(m_identity.componentManufacturer) + "_" +
                             std::to_string(m_identity.componentSubType);
    return Core::CCharString(std::string_view(text));
}

} // namespace Quarx::Audio::AUHost

// Explicit instantiations, one for each interface, because nothing else here refers to these
// factories.
template struct Quarx::Runtime::TStaticFactory<Quarx::Audio::AUHost::CAUPluginPropertyValue,
                                               Quarx::DataModel::Objects::IDynamicPropertyValue>;
template struct Quarx::Runtime::TStaticFactory<Quarx::Audio::AUHost::CAUPluginPropertyValue,
                                               Quarx::Audio::PluginHost::IAudioPluginPropertyValue>;
