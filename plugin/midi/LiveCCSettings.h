#pragma once

#include "audio/connections/MIDICCSettingLists.h"
#include "foundation/core/Connection.h"
#include "foundation/serialization/DataStream.h"
#include "plugin/values/AtomicValue.h"

#include <optional>

namespace Quarx::Audio::Plugin {

/// [any] An instance's controller settings of one direction. They follow the global ones while their flag says so.
class CLiveCCSettings {
public:
    /// What a state holds of them.
    struct SStored {
        bool useDefault = true;
        CMIDICCSettings settings;
    };

    /// Both are borrowed.
    CLiveCCSettings(const IConstMIDICCSettings& defaults, Core::IEventProvider& defaultsChanged);

    const IConstMIDICCSettings& GetList() const { return m_settings; }
    IMIDICCSettings& GetList() { return m_settings; }
    Core::TIValue<bool>& GetUseDefault() { return m_useDefault; }

    /// Settings that were edited are written as the instance's own, even if nobody cleared the flag.
    bool Write(Serialization::IWriteDataStream& stream, const char* name) const;

    /// Changes nothing yet. False for a damaged item; a missing one leaves `stored` empty.
    bool Read(const Serialization::IReadDataStream& stream, const char* name, std::optional<SStored>& stored) const;
    void Apply(const SStored& stored);

private:
    bool EqualsDefaults() const;
    void FollowDefaults();

    const IConstMIDICCSettings& m_defaults;
    CMIDICCSettings m_settings;
    TAtomicValue<bool> m_useDefault{true};
    Core::CConnection m_defaultsConnection;
};

} // namespace Quarx::Audio::Plugin
