/*
 * Keeps a working copy of the controller settings, refreshed when the defaults change while the
 * flag is set. Edits to the copy do not clear the flag, so writing compares the copy with the
 * defaults to decide what to store. Restoring takes two steps: `Read` fills a separate value, and
 * `Apply` then puts it into effect.
 */
#include "plugin/midi/LiveCCSettings.h"

#include "plugin/state/Documents.h"

namespace Quarx::Audio::Plugin {
namespace {

constexpr const char* kUseDefaultItem = "useDefault";
constexpr const char* kSettingsItem = "settings";

} // namespace

CLiveCCSettings::CLiveCCSettings(const IConstMIDICCSettings& defaults, Core::IEventProvider& defaultsChanged)
    : m_defaults(defaults) {
    // Filled before anything compares entries, as `EqualsDefaults` indexes both lists by the count
    // of this one.
    AssignMIDICCSettings(m_settings, defaults);
    m_defaultsConnection = Core::CConnection(defaultsChanged, [this] { FollowDefaults(); });
}

void CLiveCCSettings::FollowDefaults() {
    if (m_useDefault.GetValue())
        CopyMIDICCSettings(m_defaults, m_settings);
}

bool CLiveCCSettings::EqualsDefaults() const {
    for (int index = 0; index < m_settings.GetCount(); ++index) {
        if (m_settings[index] != m_defaults[index])
            return false;
    }
    return true;
}

bool CLiveCCSettings::Write(Serialization::IWriteDataStream& stream, const char* name) const {
    // With the flag set but one controller number edited from 7 to 11, this is false and the whole
    // list is written.
    const bool useDefault = m_useDefault.GetValue() && EqualsDefaults();
    return stream.WriteNested(name, [&](Serialization::IWriteDataStream& item) {
        return item.WriteBool(kUseDefaultItem, useDefault) &&
               (useDefault || WriteCCSettings(item, kSettingsItem, m_settings));
    });
}

bool CLiveCCSettings::Read(const Serialization::IReadDataStream& stream, const char* name,
                           std::optional<SStored>& stored) const {
    const bool read = stream.ReadNested(name, [&](const Serialization::IReadDataStream& item) {
        auto& [useDefault, settings] = stored.emplace();
        // A difference snapshot holds only what changed, over the present settings.
        const bool difference = item.HasChanged();
        AssignMIDICCSettings(settings, difference ? m_settings : m_defaults);
        useDefault = difference && m_useDefault.GetValue();
        // A full state must hold the flag, and the settings too if the flag is false; a difference
        // may lack either.
        return (item.ReadBool(kUseDefaultItem, useDefault) || difference) &&
               (useDefault || ReadCCSettings(item, kSettingsItem, settings) || difference);
    });
    // `stored` is filled only once the item is entered, so a failure that leaves it empty means a
    // missing item, not a damaged one.
    return read || !stored;
}

void CLiveCCSettings::Apply(const SStored& stored) {
    CopyMIDICCSettings(stored.settings, m_settings);
    m_useDefault.SetValue(stored.useDefault);
}

} // namespace Quarx::Audio::Plugin
