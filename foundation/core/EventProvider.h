#pragma once

#include "foundation/core/Command.h"
#include "foundation/core/Lifetime.h"
#include "foundation/core/ListenerList.h"

namespace Quarx::Core {

/// Something that can be told that its source changed.
class INotify {
public:
    virtual ~INotify() = default;
    virtual void Notify() = 0;
};

template <class A>
class TIArgNotify {
public:
    virtual ~TIArgNotify() = default;
    virtual void Notify(A argument) = 0;
};

/// The listener's side of an event. Listeners are borrowed, and every operation is safe during a notification.
template <class Listener>
class TIListenable {
public:
    virtual ~TIListenable() = default;

    /// Appends an entry. A listener that is added twice runs twice.
    virtual void AddListener(Listener* listener) = 0;
    virtual void AddListenerRef(Listener* listener) { AddListener(listener); }
    /// With `destroy`, removes every entry of the listener, deletes it and sets the pointer to null.
    virtual void RemoveListener(Listener*& listener, bool destroy) = 0;
    /// Removes every entry of the listener.
    virtual void PurgeListener(Listener* listener) = 0;

    /// Lets a connection outlive the event.
    CLifetime::Watcher WatchLifetime() const { return m_lifetime.Watch(); }

private:
    CLifetime m_lifetime;
};

// The events without an argument share one instance, in EventProvider.cpp.
extern template class TIListenable<ICommand>;

class IEventProvider : public TIListenable<ICommand> {};

template <class A>
class TIArgEventProvider : public TIListenable<TIArgCommand<A>> {};

/// [owner] An event without an argument. A copy starts without listeners.
class CEventProvider : public virtual IEventProvider, public virtual INotify {
public:
    CEventProvider() = default;
    CEventProvider(const CEventProvider&) = default;
    CEventProvider& operator=(const CEventProvider&) = default;

    void AddListener(ICommand* listener) override;
    /// Without `destroy`, removes only the first entry of the listener.
    void RemoveListener(ICommand*& listener, bool destroy) override;
    void PurgeListener(ICommand* listener) override;

    /// Runs the listeners in the order of their addition, except those that this event is already running.
    /// A nested notification ends the outer one. A listener may destroy the provider.
    void Notify() override;

    /// While disabled, notifications are only counted. Enabling forgets them; nothing is replayed.
    void Enable(bool enable);
    bool IsEnabled() const { return m_enabled; }
    int GetPendingCount() const { return m_pendingCount; }
    bool HasListeners() const { return !m_listeners.IsEmpty(); }

private:
    TListenerList<ICommand> m_listeners;
    int m_pendingCount = 0;
    bool m_enabled = true;
};

/// [owner] An event with an argument. A copy starts without listeners.
template <class A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A> {
public:
    using Listener = TIArgCommand<A>;

    TArgEventProvider() = default;
    TArgEventProvider(const TArgEventProvider&) = default;
    TArgEventProvider& operator=(const TArgEventProvider&) = default;

    void AddListener(Listener* listener) override { m_listeners.Add(listener); }
    void PurgeListener(Listener* listener) override { m_listeners.RemoveAll(listener); }

    /// Removes every entry of the listener, with or without `destroy`.
    void RemoveListener(Listener*& listener, bool destroy) override {
        PurgeListener(listener);
        if (destroy)
            delete std::exchange(listener, nullptr);
    }

    /// Runs the listeners in the order of their addition, except those that this event is already running.
    void Notify(A argument) override {
        m_listeners.ExecuteAll(TListenerList<Listener>::EOrder::kOwnPosition, argument);
    }

    bool HasListeners() const { return !m_listeners.IsEmpty(); }

private:
    TListenerList<Listener> m_listeners;
};

} // namespace Quarx::Core
