#pragma once

#include "foundation/core/EventProvider.h"

#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace Quarx::Core {

/// Keeps a lambda listening to an event, with or without an argument, for as long as the connection lives:
///
///     m_connection = CConnection(value.GetValueChangedEvent(), [this] { Update(); });
///
/// The event may be destroyed first, and the lambda may end its own connection. Movable, so it fits in a vector.
/// Declare it after the members that the lambda uses.
class CConnection {
public:
    CConnection() = default;

    template <class Function>
    CConnection(IEventProvider& event, Function function) : m_link(ConnectFunction(event, std::move(function))) {}

    template <class A, class Function>
    CConnection(TIArgEventProvider<A>& event, Function function)
        : m_link(Connect<TIArgCommand<A>, std::function<void(A)>, A>(event, std::move(function))) {}

    CConnection(CConnection&& other) noexcept : m_link(std::exchange(other.m_link, nullptr)) {}
    CConnection(const CConnection&) = delete;
    CConnection& operator=(const CConnection&) = delete;
    ~CConnection() { Disconnect(); }

    CConnection& operator=(CConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_link = std::exchange(other.m_link, nullptr);
        }
        return *this;
    }

    void Disconnect() {
        Link* const link = std::exchange(m_link, nullptr);
        if (!link)
            return;
        if (!link->eventLifetime.expired())
            link->Remove();
        link->Release();
    }

    bool IsConnected() const { return m_link && !m_link->eventLifetime.expired(); }

private:
    /// Held by its connection and, while its function runs, by the run, so that the function may end the
    /// connection. It keeps its own count, where a shared holder would take a control block and a weak pointer to
    /// itself: a model has several connections for each of its parameters.
    struct Link {
        virtual ~Link();
        virtual void Remove() = 0;

        void Retain() { holders.fetch_add(1, std::memory_order_relaxed); }
        void Release() {
            if (holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
                delete this;
        }

        CLifetime::Watcher eventLifetime;
        std::atomic<int> holders = 1;
    };

    template <class Listener, class Function, class... A>
    class TLink final : public Link, public Listener {
    public:
        TLink(TIListenable<Listener>& event, Function function) : m_event(event), m_function(std::move(function)) {
            eventLifetime = event.WatchLifetime();
        }

        void Add() { m_event.AddListener(this); }
        void Remove() override { m_event.PurgeListener(this); }

        void Execute(A... arguments) override {
            Retain();
            struct SRun {
                Link& link;
                ~SRun() { link.Release(); }
            } const run{*this};
            m_function(arguments...);
        }

    private:
        TIListenable<Listener>& m_event;
        Function m_function;
    };

    /// What a `std::function` keeps inside itself, without a block of its own.
    template <class Function>
    static constexpr bool kFitsFunction = std::is_trivially_copyable_v<Function> &&
                                          sizeof(Function) <= 2 * sizeof(void*);

    /// The events without an argument, which most connections listen to, share one instance in Connection.cpp for
    /// the small functions. A larger one lies in the link itself, so that the connection takes one block.
    template <class Function>
    static Link* ConnectFunction(IEventProvider& event, Function function) {
        if constexpr (kFitsFunction<Function> || std::is_same_v<Function, std::function<void()>>)
            return ConnectCommand(event, std::function<void()>(std::move(function)));
        else
            return Connect<ICommand, Function>(event, std::move(function));
    }

    static Link* ConnectCommand(IEventProvider& event, std::function<void()> function);

    /// The listener is added only once it is complete, since another thread may notify at any moment. Where adding
    /// throws, nobody else holds the link yet.
    template <class Listener, class Function, class... A>
    static Link* Connect(auto& event, auto function) {
        auto link = std::make_unique<TLink<Listener, Function, A...>>(event, Function(std::move(function)));
        link->Add();
        return link.release();
    }

    Link* m_link = nullptr;
};

} // namespace Quarx::Core

namespace Quarx::CoreUtilities {

/// Keeps a command that lives elsewhere listening to an event for as long as the helper lives.
class CCallbackHelper {
public:
    CCallbackHelper(Core::IEventProvider* target, Core::ICommand* listener)
        : m_target(target), m_listener(listener), m_targetLifetime(target->WatchLifetime()) {
        target->AddListener(listener);
    }
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;

    virtual ~CCallbackHelper() {
        if (!m_targetLifetime.expired())
            m_target->PurgeListener(m_listener);
    }

private:
    Core::IEventProvider* m_target;
    Core::ICommand* m_listener;
    Core::CLifetime::Watcher m_targetLifetime;
};

} // namespace Quarx::CoreUtilities
