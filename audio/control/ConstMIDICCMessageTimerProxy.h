#pragma once

#include "audio/control/MIDICCMessage.h"
#include "foundation/core/Connection.h"
#include "foundation/core/Interfaces.h"
#include "foundation/system/TimerProvider.h"

#include <atomic>

namespace Quarx::Audio::Plugin {

/// Shows a message to the user interface. The values are the source's own; the events are notified on the thread of
/// a timer, each at most once a tick, "received" before "changed".
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime {
public:
    /// Both are borrowed and outlive the proxy.
    CConstMIDICCMessageTimerProxy(const IConstMIDICCMessage& source, System::ITimerProvider& timers);
    ~CConstMIDICCMessageTimerProxy() override;

    int GetChannel() const override { return m_source.GetChannel(); }
    int GetController() const override { return m_source.GetController(); }
    int GetValue() const override { return m_source.GetValue(); }
    Core::IEventProvider& GetChangeEvent() const override { return m_changed; }
    Core::IEventProvider& GetReceiveEvent() const override { return m_received; }

    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override { return m_refreshTime; }

    virtual void OnTimer();

private:
    static constexpr int kDefaultRefreshTime = 50;

    /// [any] On the source's thread, the audio thread too.
    void Raise(std::atomic<bool>& pending);

    const IConstMIDICCMessage& m_source;
    System::ITimerProvider& m_timers;
    int m_refreshTime = kDefaultRefreshTime;
    mutable Core::CEventProvider m_changed;
    mutable Core::CEventProvider m_received;
    std::atomic<bool> m_receivePending = false;
    std::atomic<bool> m_changePending = false;
    /// Either of the two, the flag of the timer.
    std::atomic<bool> m_anyPending = false;
    Core::TCommand<CConstMIDICCMessageTimerProxy> m_tick{this, &CConstMIDICCMessageTimerProxy::OnTimer};
    Core::CConnection m_receiveConnection;
    Core::CConnection m_changeConnection;
};

} // namespace Quarx::Audio::Plugin
