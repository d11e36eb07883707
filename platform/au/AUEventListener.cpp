/*
 * Passes audio unit events from the thread that reports them to the run loop of each listener that
 * registered for them. A notification walks the shared list of listeners, queues the event with
 * those that want it and schedules one delivery per batch; the run loop then empties the queue and
 * calls the listener's procedure. Registrations and the queue sit behind one lock, while a second
 * lock spans the calls to the procedure so that disposal can wait for them. The list holds a
 * reference to each listener until it is disposed.
 */
#include "platform/au/AUEventListener.h"

#include "platform/au/LibraryClasses.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/runtime/NativeClass.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

namespace Quarx::Platform::AU {
namespace {

constexpr PlainMessage kDeliver{"deliverEvents"};

bool IsSameParameter(const AudioUnitParameter& a, const AudioUnitParameter& b) {
    return a.mAudioUnit == b.mAudioUnit && a.mParameterID == b.mParameterID && a.mScope == b.mScope &&
           a.mElement == b.mElement;
}

bool IsSameEvent(const AudioUnitEvent& a, const AudioUnitEvent& b) {
    return a.mEventType == b.mEventType && IsSameParameter(a.mArgument.mParameter, b.mArgument.mParameter);
}

// One record serves two uses: among the registrations a null object matches whatever object is
// notified, while in the queue it holds the object to report.
struct Registration {
    void* object;
    AudioUnitEvent event;
};

} // namespace

/// The delivery lock is taken before the queue lock.
class CEventListener : public CObject {
public:
    static CClass* StaticClass();

    void Initialize(AUEventListenerProc proc, void* userData, CRunLoop* loop) {
        m_proc = proc;
        m_userData = userData;
        m_loop = loop;
    }

    void Add(void* object, const AudioUnitEvent& event) {
        const std::lock_guard lock(m_queueLock);
        m_registrations.push_back({object, event});
    }

    bool Wants(void* object, const AudioUnitEvent& event) {
        const std::lock_guard lock(m_queueLock);
        return std::ranges::any_of(m_registrations, [&](const Registration& registration) {
            return (!registration.object || registration.object == object) && IsSameEvent(registration.event, event);
        });
    }

    void Enqueue(void* object, const AudioUnitEvent& event) {
        const std::lock_guard lock(m_queueLock);
        // Only value changes merge; the beginnings and ends of gestures all stay, in order. Two
        // waiting changes of one parameter leave one entry, which keeps the first one's place and
        // object.
        const bool coalesced = event.mEventType == kAudioUnitEvent_ParameterValueChange &&
                               std::ranges::any_of(m_pending, [&](const Registration& pending) {
                                   return IsSameEvent(pending.event, event);
                               });
        if (!coalesced)
            m_pending.push_back({object, event});
        // The flag flips under the queue lock, so three events before a delivery schedule the loop
        // once.
        if (!std::exchange(m_scheduled, true))
            m_loop->Perform(*this, kDeliver);
    }

    void Deliver() {
        const std::lock_guard delivery(m_deliveryLock);
        std::deque<Registration> pending;
        {
            // Swapping the queue out frees its lock before the procedure runs, so the procedure
            // may add registrations or notify. Clearing the flag in the same step makes an event
            // that comes later schedule a new delivery.
            const std::lock_guard lock(m_queueLock);
            pending.swap(m_pending);
            m_scheduled = false;
        }
        for (const Registration& item : pending) {
            if (m_disposed)
                return;
            m_proc(m_userData, item.object, &item.event, AudioGetCurrentHostTime(), 0);
        }
    }

    void Dispose() {
        const std::lock_guard delivery(m_deliveryLock);
        m_disposed = true;
    }

private:
    AUEventListenerProc m_proc = nullptr;
    void* m_userData = nullptr;
    TRef<CRunLoop> m_loop;
    // Recursive, because the procedure runs under this lock and may dispose of its own listener,
    // which takes it again on the same thread. The delivery loop then sees m_disposed and drops
    // the rest of its batch.
    std::recursive_mutex m_deliveryLock;
    std::mutex m_queueLock;
    std::vector<Registration> m_registrations;
    std::deque<Registration> m_pending;
    bool m_scheduled = false;
    bool m_disposed = false;
};

CClass* CEventListener::StaticClass() {
    static CClass* const listenerClass = TNativeClass<CEventListener>("AUEventListener", CObject::StaticClass())
                                             .Bind<&CEventListener::Deliver>(kDeliver)
                                             .Register();
    return listenerClass;
}

namespace {

const CClassesOfLibrary kClasses{&CEventListener::StaticClass};

struct Listeners {
    std::mutex mutex;
    std::vector<TRef<CEventListener>> all;
};

Listeners& GetListeners() {
    // Never destroyed, so a call during program exit still finds the list and its mutex.
    static Listeners* const listeners = new Listeners;
    return *listeners;
}

} // namespace

EventLoopRef GetMainEventLoop() {
    return CRunLoop::GetMain();
}

CFRunLoopRef GetCFRunLoopFromEventLoop(EventLoopRef loop) {
    return loop == CRunLoop::GetMain() ? CRunLoop::GetMain() : nullptr;
}

OSStatus AUEventListenerCreate(AUEventListenerProc proc, void* userData, CFRunLoopRef runLoop, CFStringRef, Float32,
                               Float32, AUEventListenerRef* listener) {
    if (!proc || !runLoop || !listener)
        return paramErr;
    TRef<CEventListener> created = Make<CEventListener>();
    created->Initialize(proc, userData, runLoop);
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    listeners.all.push_back(created);
    *listener = created.Get();
    return noErr;
}

OSStatus AUEventListenerAddEventType(AUEventListenerRef listener, void* object, const AudioUnitEvent* event) {
    if (!listener || !event)
        return paramErr;
    listener->Add(object, *event);
    return noErr;
}

OSStatus AUEventListenerNotify(AUEventListenerRef sender, void* object, const AudioUnitEvent* event) {
    if (!event)
        return paramErr;
    Listeners& listeners = GetListeners();
    const std::lock_guard lock(listeners.mutex);
    for (const TRef<CEventListener>& listener : listeners.all) {
        if (listener.Get() != sender && listener->Wants(object, *event))
            listener->Enqueue(object, *event);
    }
    return noErr;
}

OSStatus AUListenerDispose(AUEventListenerRef listener) {
    if (!listener)
        return paramErr;
    // The list may hold the last reference, and Dispose still has to run after the erase.
    const TRef<CEventListener> kept = listener;
    {
        Listeners& listeners = GetListeners();
        // This lock is released before Dispose waits for the delivery lock. Held across that wait,
        // it would deadlock with a procedure in mid-delivery that calls AUEventListenerNotify.
        const std::lock_guard lock(listeners.mutex);
        std::erase_if(listeners.all, [&](const TRef<CEventListener>& entry) { return entry.Get() == listener; });
    }
    kept->Dispose();
    return noErr;
}

} // namespace Quarx::Platform::AU
