#include "gui/macos/OSXTimerProvider.h"

namespace Quarx::GUI {

using Platform::CRunLoopTimer;

void COSXTimerProvider::SetTimer(int32_t periodMilliseconds, Core::ICommand* command) {
    SetTimerWithFlag(periodMilliseconds, command, nullptr);
}

void COSXTimerProvider::SetFlagTimer(int32_t periodMilliseconds, Core::ICommand* command,
                                     const std::atomic<bool>& flag) {
    SetTimerWithFlag(periodMilliseconds, command, &flag);
}

void COSXTimerProvider::SetTimerWithFlag(int32_t periodMilliseconds, Core::ICommand* command,
                                         const std::atomic<bool>* flag) {
    if (!command)
        return;
    const double seconds = periodMilliseconds * 0.001;
    // The same timer, as a command that sets its own timer at each call asks for no memory.
    if (const auto known = m_timers.find(command); known != m_timers.end()) {
        known->second->SetFlag(flag);
        return known->second->Reschedule(seconds);
    }
    auto& timer = m_timers[command];
    timer = CRunLoopTimer::Create(seconds, seconds, [command] { command->Execute(); });
    timer->SetFlag(flag);
    AddTimerToRunLoop(*timer);
}

void COSXTimerProvider::WakeForFlags() {
    if (Platform::CRunLoop* loop = m_wakeTarget.load())
        loop->WakeUp();
}

void COSXTimerProvider::KillTimer(Core::ICommand* command, bool deleteCommand) {
    if (const auto entry = m_timers.extract(command))
        RemoveTimerFromRunLoop(*entry.mapped());
    if (deleteCommand)
        delete command;
}

void COSXTimerProvider::SetRunLoop(Platform::CRunLoop* runLoop) {
    if (m_runLoop == runLoop)
        return;
    RemoveTimersFromRunLoop();
    m_runLoop = runLoop;
    m_wakeTarget = runLoop;
    AddTimersToRunLoop();
}

void COSXTimerProvider::AddTimerToRunLoop(CRunLoopTimer& timer) {
    if (m_runLoop)
        for (const Platform::ERunLoopMode mode : Platform::kAllRunLoopModes)
            m_runLoop->AddTimer(timer, mode);
}

void COSXTimerProvider::RemoveTimerFromRunLoop(CRunLoopTimer& timer) {
    if (m_runLoop)
        for (const Platform::ERunLoopMode mode : Platform::kAllRunLoopModes)
            m_runLoop->RemoveTimer(timer, mode);
}

void COSXTimerProvider::AddTimersToRunLoop() {
    for (const auto& [command, timer] : m_timers)
        AddTimerToRunLoop(*timer);
}

void COSXTimerProvider::RemoveTimersFromRunLoop() {
    for (const auto& [command, timer] : m_timers)
        RemoveTimerFromRunLoop(*timer);
}

} // namespace Quarx::GUI
