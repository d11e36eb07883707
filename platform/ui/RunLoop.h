#pragma once

#include "platform/ui/runtime/Message.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

struct _GMainContext;
struct _GSource;

namespace Quarx::Platform {

class CRunLoop;

/// What a run loop is busy with. A timer fires only in the modes that it was added for.
enum class ERunLoopMode { Default, ModalPanel, EventTracking };

inline constexpr ERunLoopMode kAllRunLoopModes[] = {ERunLoopMode::Default, ERunLoopMode::ModalPanel,
                                                    ERunLoopMode::EventTracking};

/// [owner] A call that a run loop makes when the monotonic clock reaches a date. Its owner is that loop's thread.
class CRunLoopTimer : public CObject {
public:
    static CClass* StaticClass();

    /// First due `delay` seconds from now, then every `interval` seconds; once only when the interval is not
    /// positive. Dates that passed while the loop was busy are skipped, and the call is never re-entered.
    /// A repeating timer whose interval is a whole number of 10 ms steps fires on steps common to its loop, so its
    /// first date may move up to 10 ms later when the loop takes it; no timer fires before its date.
    static TRef<CRunLoopTimer> Create(double delay, double interval, std::function<void()> callout);

    /// Due again one interval from now, then every interval as `Create` has it; from inside its own call, one interval
    /// from the date that it fires for, so that a timer set again at each call keeps to its dates whatever the loop's
    /// latency. The timer stays in its loop and modes.
    void Reschedule(double interval);

    /// While the flag is down the timer keeps its dates but neither wakes its loop nor fires; whoever raises the flag
    /// calls the loop's `WakeUp`, and the timer then fires at once where a date passed meanwhile, else at its next
    /// date. The flag is borrowed for as long as it is set; null for none.
    void SetFlag(const std::atomic<bool>* flag) { m_flag = flag; }

private:
    friend class CRunLoop;

    /// Milliseconds to wait, or -1 for ever.
    int GetTimeout() const;
    void Fire();
    bool KeepsToSteps() const;

    std::function<void()> m_callout;
    const std::atomic<bool>* m_flag = nullptr;
    uint64_t m_date = 0;
    uint64_t m_interval = 0;
    /// While the call runs: the date that it fires for.
    uint64_t m_firedDate = 0;
    bool m_firing = false;
    bool m_spent = false;
    CRunLoop* m_loop = nullptr;
    _GSource* m_source = nullptr;
    unsigned m_modes = 0;
};

/// [owner] A thread's event loop, which also stands for the thread and is its owner. The main thread's is GLib's
/// default loop, so it serves GTK as well; it needs no display.
class CRunLoop : public CObject {
public:
    static CClass* StaticClass();

    /// [any] The calling thread's loop. The thread keeps a reference until it ends.
    static CRunLoop* GetCurrent();
    /// [any]
    static CRunLoop* GetMain();

    /// [any]
    bool IsCurrent() const { return this == GetCurrent(); }

    /// [any] Has the loop send the message, in any mode and in the order of the requests. The receiver is retained
    /// until then.
    void Perform(CObject& receiver, PlainMessage message);

    /// Has the loop call the action once the sources of its present turn have been handled, before it waits again,
    /// so that what they all asked for is done at once; outside a turn, at the end of the next one. Actions asked for
    /// by one of these wait for the turn after.
    void PerformAtEndOfTurn(std::function<void()> action);
    /// The same for a plain function of a receiver, which the loop retains until then: asking takes no memory.
    void PerformAtEndOfTurn(CObject& receiver, void (*action)(CObject& receiver));

    /// The loop retains a timer while it is added for some mode. A timer is in one loop at a time.
    void AddTimer(CRunLoopTimer& timer, ERunLoopMode mode);
    void RemoveTimer(CRunLoopTimer& timer, ERunLoopMode mode);

    /// Handles events, sleeping between them, until the condition holds. May be nested.
    void RunUntil(const std::function<bool()>& isDone, ERunLoopMode mode = ERunLoopMode::Default);
    /// Handles one round of what is ready, without sleeping; false when nothing was.
    bool RunOnce();
    /// [any] Makes `RunUntil` look at its condition again.
    void WakeUp();

private:
    struct Request {
        TRef<CObject> receiver;
        std::string selector;
    };

    static TRef<CRunLoop> Create(_GMainContext* context);
    void WillDeallocate() override;
    bool Iterate(bool mayBlock);
    void PutOnStep(CRunLoopTimer& timer);
    void MoveOntoStep(CRunLoopTimer& timer) const;
    size_t CountRequests();
    void DeliverRequests();
    void EndTurn();

    _GMainContext* m_context = nullptr;
    _GSource* m_requestSource = nullptr;
    std::mutex m_requestMutex;
    std::deque<Request> m_requests;
    struct SAction {
        std::function<void()> function;
        TRef<CObject> receiver;
        void (*call)(CObject&) = nullptr;
    };
    std::vector<SAction> m_endOfTurnActions;
    /// Empty, kept for its memory.
    std::vector<SAction> m_spareActions;
    ERunLoopMode m_mode = ERunLoopMode::Default;
    uint64_t m_stepOrigin = 0;
    size_t m_timersOnSteps = 0;

    friend class CRunLoopTimer;
};

} // namespace Quarx::Platform
