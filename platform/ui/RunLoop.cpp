#include "platform/ui/RunLoop.h"

#include "platform/system/Clock.h"
#include "platform/system/UserAction.h"
#include "platform/ui/runtime/NativeClass.h"

#include <algorithm>
#include <climits>
#include <glib.h>
#include <unistd.h>

namespace Quarx::Platform {
namespace {

constexpr double kNanosecondsPerSecond = 1e9;

/// Repeating timers whose intervals are whole numbers of this step fire on steps common to their loop, so that one
/// wake-up serves all that are due, where each would wake the loop at a phase of its own.
constexpr uint64_t kWakeUpStep = 10 * kNanosecondsPerMillisecond;

/// Our sources share the priority of GTK's painting, so that a flood of either cannot starve the other.
constexpr int kSourcePriority = G_PRIORITY_HIGH_IDLE + 20;

struct SourceActions {
    std::function<int()> getTimeout;
    std::function<void()> dispatch;
};

struct Source {
    GSource base;
    SourceActions* actions;
};

SourceActions& ActionsOf(GSource* source) {
    return *reinterpret_cast<Source*>(source)->actions;
}

GSourceFuncs sourceFunctions = {
    [](GSource* source, gint* timeout) -> gboolean { return (*timeout = ActionsOf(source).getTimeout()) == 0; },
    [](GSource* source) -> gboolean { return ActionsOf(source).getTimeout() == 0; },
    [](GSource* source, GSourceFunc, gpointer) -> gboolean {
        const CAutoreleasePool pool;
        ActionsOf(source).dispatch();
        return G_SOURCE_CONTINUE;
    },
    [](GSource* source) { delete &ActionsOf(source); },
    nullptr,
    nullptr};

/// The context owns the source.
GSource* AttachSource(GMainContext* context, SourceActions actions, bool canRecurse) {
    GSource* source = g_source_new(&sourceFunctions, sizeof(Source));
    reinterpret_cast<Source*>(source)->actions = new SourceActions(std::move(actions));
    g_source_set_priority(source, kSourcePriority);
    g_source_set_can_recurse(source, canRecurse);
    g_source_attach(source, context);
    g_source_unref(source);
    return source;
}

uint64_t ToNanoseconds(double seconds) {
    return seconds > 0 ? static_cast<uint64_t>(seconds * kNanosecondsPerSecond + 0.5) : 0;
}

unsigned BitOf(ERunLoopMode mode) {
    return 1u << static_cast<unsigned>(mode);
}

/// Made while the library loads, so that no other thread races GLib's own start-up.
[[maybe_unused]] const CRunLoop* const kMainLoop = CRunLoop::GetMain();

} // namespace

QUARX_PLAIN_NATIVE_CLASS(CRunLoopTimer, "NSTimer", CObject);
QUARX_PLAIN_NATIVE_CLASS(CRunLoop, "NSRunLoop", CObject);

TRef<CRunLoopTimer> CRunLoopTimer::Create(double delay, double interval, std::function<void()> callout) {
    auto timer = Make<CRunLoopTimer>();
    timer->m_callout = std::move(callout);
    timer->m_date = GetMonotonicTime() + ToNanoseconds(delay);
    timer->m_interval = ToNanoseconds(interval);
    return timer;
}

int CRunLoopTimer::GetTimeout() const {
    if (m_spent || !m_loop || !(m_modes & BitOf(m_loop->m_mode)) || (m_flag && !m_flag->load()))
        return -1;
    const uint64_t now = GetMonotonicTime();
    const uint64_t wait = m_date > now ? (m_date - now - 1) / kNanosecondsPerMillisecond + 1 : 0;
    return static_cast<int>(std::min<uint64_t>(wait, INT_MAX));
}

bool CRunLoopTimer::KeepsToSteps() const {
    return m_interval > 0 && m_interval % kWakeUpStep == 0;
}

void CRunLoopTimer::Fire() {
    if (GetTimeout() != 0)
        return;
    if (m_interval == 0) {
        m_spent = true;
        m_firedDate = m_date;
    } else {
        m_firedDate = m_date + (GetMonotonicTime() - m_date) / m_interval * m_interval;
        m_date = m_firedDate + m_interval;
    }
    const TRef<CRunLoopTimer> keepAlive(this);
    const bool wasFiring = std::exchange(m_firing, true);
    m_callout();
    m_firing = wasFiring;
}

void CRunLoopTimer::Reschedule(double interval) {
    const bool keptToSteps = KeepsToSteps();
    m_interval = ToNanoseconds(interval);
    m_date = (m_firing ? m_firedDate : GetMonotonicTime()) + m_interval;
    m_spent = false;
    if (!m_loop)
        return;
    if (keptToSteps != KeepsToSteps()) {
        if (keptToSteps)
            --m_loop->m_timersOnSteps;
        else
            m_loop->PutOnStep(*this);
    } else if (KeepsToSteps()) {
        m_loop->MoveOntoStep(*this);
    }
}

CRunLoop* CRunLoop::GetCurrent() {
    thread_local const bool isMainThread = gettid() == getpid();
    if (isMainThread)
        return GetMain();
    thread_local const TRef<CRunLoop> loop = Create(g_main_context_new());
    return loop.Get();
}

CRunLoop* CRunLoop::GetMain() {
    static CRunLoop* const loop = Create(g_main_context_default()).Detach();
    return loop;
}

TRef<CRunLoop> CRunLoop::Create(GMainContext* context) {
    auto loop = Make<CRunLoop>();
    CRunLoop* self = loop.Get();
    self->m_context = context;
    // Also where something else turns the loop: then the actions at the end of a turn wait for the next one.
    self->m_requestSource =
        AttachSource(context,
                     {[self] { return self->CountRequests() > 0 || !self->m_endOfTurnActions.empty() ? 0 : -1; },
                      [self] {
                          self->DeliverRequests();
                          self->EndTurn();
                      }},
                     true);
    return loop;
}

void CRunLoop::WillDeallocate() {
    g_source_destroy(m_requestSource);
    g_main_context_unref(m_context);
}

void CRunLoop::Perform(CObject& receiver, PlainMessage message) {
    {
        const std::lock_guard lock(m_requestMutex);
        m_requests.push_back({&receiver, message.selector});
    }
    WakeUp();
}

size_t CRunLoop::CountRequests() {
    const std::lock_guard lock(m_requestMutex);
    return m_requests.size();
}

/// One at a time, because a request may run a nested loop that delivers the following ones.
void CRunLoop::DeliverRequests() {
    for (size_t remaining = CountRequests(); remaining > 0; --remaining) {
        std::unique_lock lock(m_requestMutex);
        if (m_requests.empty())
            return;
        const Request request = std::move(m_requests.front());
        m_requests.pop_front();
        lock.unlock();
        PlainMessage{request.selector.c_str()}.Send(request.receiver.Get());
    }
}

void CRunLoop::PerformAtEndOfTurn(std::function<void()> action) {
    m_endOfTurnActions.push_back({std::move(action), nullptr, nullptr});
}

void CRunLoop::PerformAtEndOfTurn(CObject& receiver, void (*action)(CObject& receiver)) {
    m_endOfTurnActions.push_back({{}, &receiver, action});
}

void CRunLoop::EndTurn() {
    if (m_endOfTurnActions.empty())
        return;
    // The spare list takes the new requests, and the one run is the spare afterwards: a turn asks for no memory.
    std::vector<SAction> actions = std::move(m_spareActions);
    actions.swap(m_endOfTurnActions);
    for (const SAction& action : actions) {
        if (action.call)
            action.call(*action.receiver);
        else
            action.function();
    }
    actions.clear();
    if (actions.capacity() > m_spareActions.capacity())
        m_spareActions = std::move(actions);
}

void CRunLoop::AddTimer(CRunLoopTimer& timer, ERunLoopMode mode) {
    if (!timer.m_loop) {
        timer.m_loop = this;
        PutOnStep(timer);
        const TRef<CRunLoopTimer> retained(&timer);
        timer.m_source = AttachSource(
            m_context, {[retained] { return retained->GetTimeout(); }, [retained] { retained->Fire(); }}, false);
    }
    if (timer.m_loop == this)
        timer.m_modes |= BitOf(mode);
}

void CRunLoop::RemoveTimer(CRunLoopTimer& timer, ERunLoopMode mode) {
    if (timer.m_loop != this)
        return;
    timer.m_modes &= ~BitOf(mode);
    if (timer.m_modes != 0)
        return;
    timer.m_loop = nullptr;
    if (timer.KeepsToSteps())
        --m_timersOnSteps;
    g_source_destroy(std::exchange(timer.m_source, nullptr));
}

/// The first such timer of a loop sets the steps, so that a timer alone keeps its dates.
void CRunLoop::PutOnStep(CRunLoopTimer& timer) {
    if (!timer.KeepsToSteps())
        return;
    if (m_timersOnSteps++ == 0)
        m_stepOrigin = timer.m_date;
    MoveOntoStep(timer);
}

void CRunLoop::MoveOntoStep(CRunLoopTimer& timer) const {
    const auto behind = static_cast<int64_t>(m_stepOrigin - timer.m_date) % static_cast<int64_t>(kWakeUpStep);
    timer.m_date += behind < 0 ? behind + kWakeUpStep : behind;
}

void CRunLoop::RunUntil(const std::function<bool()>& isDone, ERunLoopMode mode) {
    // What the nested run calls comes from its own events, not from the input that started the run.
    const CUserAction::CPause pause;
    const ERunLoopMode outerMode = std::exchange(m_mode, mode);
    while (!isDone())
        Iterate(true);
    m_mode = outerMode;
}

bool CRunLoop::RunOnce() {
    return Iterate(false);
}

bool CRunLoop::Iterate(bool mayBlock) {
    const CAutoreleasePool pool;
    const bool handled = g_main_context_iteration(m_context, mayBlock);
    EndTurn();
    return handled;
}

void CRunLoop::WakeUp() {
    g_main_context_wakeup(m_context);
}

} // namespace Quarx::Platform
