#pragma once

#include "platform/system/Clock.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace Quarx::Testing {

/// [main] Another program that takes the display's clipboard and misbehaves in one of the ways that its source
/// (tests/plugin-gui/peer/) tells: its arguments are the mode, "--close" if it asks, and the type that it offers. While
/// it leaves us waiting, the test's clock moves on, so that a bound of our own comes to its end; an owner that still
/// holds us 10 seconds later is stopped, which the test then sees. The clipboard is the owner's once it is made.
class CHostileOwner {
public:
    CHostileOwner(std::vector<std::string> arguments, Platform::CManualClock* clock);
    ~CHostileOwner();
    CHostileOwner(const CHostileOwner&) = delete;
    CHostileOwner& operator=(const CHostileOwner&) = delete;

    int CountRequests() const { return m_requests; }
    /// Whether a request reached the owner: we may have ended the wait before the owner said so.
    bool WasAsked();
    /// Whether the owner had to be stopped, since we still waited on it.
    bool WasStopped() const { return m_stopped; }
    /// Whether an owner that answers late has sent its answer, which has then reached the display.
    bool HasAnswered() const { return m_answered; }

private:
    static constexpr int kStepMilliseconds = 20;
    static constexpr int kStepsUntilStopped = 500;

    std::string ReadLine();
    void Read();
    void MoveTheClock(const std::stop_token& stop);
    void Stop();

    Platform::CManualClock* const m_clock;
    pid_t m_process = 0;
    std::FILE* m_output = nullptr;
    std::atomic<int> m_requests = 0;
    std::atomic<bool> m_waiting = false;
    std::atomic<bool> m_stopped = false;
    std::atomic<bool> m_answered = false;
    std::mutex m_lock;
    std::condition_variable m_asked;
    std::jthread m_reader;
    std::jthread m_hand;
};

} // namespace Quarx::Testing
