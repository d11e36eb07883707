#pragma once

#include "foundation/core/EventProvider.h"

#include <functional>
#include <memory>
#include <type_traits>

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

    CConnection(CConnection&&) noexcept = default;
    ~CConnection() { Disconnect(); }

    CConnection& operator=(CConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            m_link = std::move(other.m_link);
        }
        return *this;
    }

    void Disconnect() {
        if (const auto link = std::move(m_link); link && !link->eventLifetime.expired())
            link->Remove();
    }

    bool IsConnected() const { return m_link && !m_link->eventLifetime.expired(); }

private:
    struct Link : std::enable_shared_from_this<Link> {
        virtual ~Link();
        virtual void Remove() = 0;

        CLifetime::Watcher eventLifetime;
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
            const auto keptAlive = shared_from_this();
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
    static std::shared_ptr<Link> ConnectFunction(IEventProvider& event, Function function) {
        if constexpr (kFitsFunction<Function> || std::is_same_v<Function, std::function<void()>>)
            return ConnectCommand(event, std::function<void()>(std::move(function)));
        else
            return Connect<ICommand, Function>(event, std::move(function));
    }

    static std::shared_ptr<Link> ConnectCommand(IEventProvider& event, std::function<void()> function);

    /// The listener is added only once it is complete, since another thread may notify at any moment.
    template <class Listener, class Function, class... A>
    static std::shared_ptr<Link> Connect(auto& event, auto function) {
        auto link = std::make_shared<TLink<Listener, Function, A...>>(event, Function(std::move(function)));
        link->Add();
        return link;
    }

    std::shared_ptr<Link> m_link;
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
