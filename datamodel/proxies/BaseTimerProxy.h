#pragma once

#include "datamodel/CaptureEvents.h"
#include "datamodel/RefreshTimer.h"
#include "datamodel/proxies/Proxy.h"
#include "foundation/system/CriticalSection.h"
#include "foundation/system/Thread.h"

#include <array>
#include <atomic>

namespace Quarx::DataModel {

/// What timer proxies of every kind share. The source's thread, which may be the audio thread, only raises flags;
/// the proxy's own events fire on the timer's thread, at most once a tick, in the order capture, value, release.
///
/// A derived constructor calls `Listen`, reads the first value and calls `Start`; its destructor calls `Stop`.
class CBaseTimerProxy : public CCaptureEvents, public virtual IProxyValueUpdate, public virtual Core::IRefreshTime {
public:
    void SetRefreshTime(int milliseconds) override { m_timer.Start(milliseconds); }
    int GetRefreshTime() const override { return m_timer.GetPeriod(); }

    void UpdateValue() final;
    void EnableUpdate(bool enable) final;

    /// [any] A paused proxy shows nothing new, gestures included, and shows the latest state at the first tick after
    /// it is resumed. While it is paused its timer need not wake the timer's thread.
    void SetPaused(bool paused);
    bool IsPaused() const { return !m_running; }

protected:
    /// `takeOver` runs on every update, under the proxy's lock, and is told whether the source reported a change
    /// since the last one. It answers whether observers are to be notified.
    CBaseTimerProxy(System::ITimerProvider* timerProvider, std::function<bool(bool changed)> takeOver);

    /// The source is a capture object or a factory, and outlives the proxy.
    template <class Source>
    void Listen(const Source* source) {
        Follow({&source->GetCaptureEvent(), &source->GetReleaseEvent(), &source->GetValueChangedEvent()});
        m_sourceCaptured = source->IsCaptured();
        StoreCaptured(m_sourceCaptured);
    }
    void Start() { m_timer.Start(kDefaultRefreshTime); }
    void Stop();

    /// Sets whether a change is pending, and answers whether one was.
    bool ExchangeChanged(bool changed) { return m_valueListener.changed.exchange(changed); }

    /// Runs `write`, which sets the source's value. Its one notification does not count as a change, nor does any that
    /// was pending; one that another thread makes meanwhile does.
    void WriteValue(const std::function<void()>& write);

    /// Makes a gesture on the source and shows it at once, on the caller's thread.
    void WriteGesture(Core::ICapture& source, bool captured);

private:
    /// What the source's thread runs when the value changes: it raises the flag that lies beside it, so that a
    /// notification from the audio thread touches one line of the proxy.
    struct alignas(32) SValueListener final : Core::ICommand {
        void Execute() override;

        std::atomic<bool> changed = false;
        /// The thread inside `WriteValue`, whose own notification is no change.
        std::atomic<System::CThread::Id> writingThread{};
    };

    /// The capture, release and value-changed events of the source, and the listeners on them, in that order.
    using SourceEvents = std::array<Core::IEventProvider*, 3>;
    using Listeners = std::array<Core::ICommand*, 3>;

    void Follow(const SourceEvents& events);
    Listeners GetListeners() { return {&m_captureListener, &m_releaseListener, &m_valueListener}; }
    void OnTimer();

    std::function<bool(bool)> m_takeOver;
    SValueListener m_valueListener;
    std::atomic<bool> m_sourceCaptured = false;
    /// The flag of the timer: down while the proxy is paused.
    std::atomic<bool> m_running = true;
    System::CCriticalSection m_lock;
    bool m_updateEnabled = true;
    Core::CLambdaCommand m_captureListener{[this] { m_sourceCaptured = true; }};
    Core::CLambdaCommand m_releaseListener{[this] { m_sourceCaptured = false; }};
    SourceEvents m_sourceEvents{};
    Core::CLifetime::Watcher m_sourceLifetime;
    CRefreshTimer m_timer;
};

} // namespace Quarx::DataModel
