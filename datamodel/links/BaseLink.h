#pragma once

#include "datamodel/Helpers.h"
#include "datamodel/Interfaces.h"
#include "foundation/core/Enable.h"
#include "foundation/core/OnDemandEvent.h"

namespace Quarx::DataModel {

/// The switches of every link and connection. A new one is off, and acts only while it is on and not paused.
/// Links take no lock: they run on the thread that changes their sources.
class CBaseLink : public virtual Core::IEnable, public virtual IDisconnectAndPause {
public:
    CBaseLink() = default;
    CBaseLink(const CBaseLink&) = delete;
    CBaseLink& operator=(const CBaseLink&) = delete;

    bool IsEnabled() const final { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const final { return m_enabledChangedEvent.Get(); }
    bool IsPaused() const { return m_paused; }

    /// A modify-only link writes when a source changes, and never because it was switched on, connected or set up.
    /// A two-way connection does not heed it.
    void SetModifyOnly(bool modifyOnly) { m_modifyOnly = modifyOnly; }
    bool IsModifyOnly() const { return m_modifyOnly; }

protected:
    bool IsActive() const { return m_enabled && !m_paused; }

    /// Both answer whether the state changed.
    bool StoreEnabled(bool enabled) { return StoreIfChanged(m_enabled, enabled); }
    bool StorePaused(bool paused) { return StoreIfChanged(m_paused, paused); }
    void NotifyEnabledChanged() { m_enabledChangedEvent.Notify(); }

    /// The `SetPaused` of links that resume by switching themselves off and on.
    void PauseOrRestart(bool paused) {
        if (!StorePaused(paused) || !IsActive())
            return;
        Enable(false);
        Enable(true);
    }

private:
    bool m_enabled = false;
    bool m_paused = false;
    bool m_modifyOnly = false;
    Core::COnDemandEvent m_enabledChangedEvent;
};

} // namespace Quarx::DataModel
