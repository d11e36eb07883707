#pragma once

#include "foundation/system/TimerProvider.h"
#include "platform/ui/RunLoop.h"

namespace Quarx::GUI {

/// [owner] Timers on a run loop, which keep firing during modal runs and while a menu is open. Without a run loop they
/// are kept but silent. A period of 0 fires once. A timer of a flag sleeps while its flag is down. Its owner is the run
/// loop's thread; `WakeForFlags` is [any].
class COSXTimerProvider : public System::ITimerProvider {
public:
    explicit COSXTimerProvider(Platform::CRunLoop* runLoop = nullptr) : m_runLoop(runLoop), m_wakeTarget(runLoop) {}
    ~COSXTimerProvider() override { RemoveTimersFromRunLoop(); }
    COSXTimerProvider(const COSXTimerProvider&) = delete;
    COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;

    void SetTimer(int32_t periodMilliseconds, Core::ICommand* command) override;
    void KillTimer(Core::ICommand* command, bool deleteCommand) override;
    void SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>& flag) override;
    void WakeForFlags() override;

    /// Moves every timer, with its date, to another run loop or to none.
    void SetRunLoop(Platform::CRunLoop* runLoop);

private:
    void SetTimerWithFlag(int32_t periodMilliseconds, Core::ICommand* command, const std::atomic<bool>* flag);
    void AddTimerToRunLoop(Platform::CRunLoopTimer& timer);
    void RemoveTimerFromRunLoop(Platform::CRunLoopTimer& timer);
    void AddTimersToRunLoop();
    void RemoveTimersFromRunLoop();

    Platform::TRef<Platform::CRunLoop> m_runLoop;
    /// The same loop, for the threads that raise flags.
    std::atomic<Platform::CRunLoop*> m_wakeTarget = nullptr;
    std::map<Core::ICommand*, Platform::TRef<Platform::CRunLoopTimer>> m_timers;
};

} // namespace Quarx::GUI
