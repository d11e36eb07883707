#pragma once

#include "foundation/core/EventProvider.h"

#include <memory>

namespace Quarx::Core {

/// Keeps a lambda listening to an event, with or without an argument, for as long as the connection lives:
///
///     connection_ = CConnection(value.GetValueChangedEvent(), [this] { Update(); });
///
/// The event may be destroyed first, and the lambda may end its own connection. Movable, so it fits in a vector.
/// Declare it after the members that the lambda uses.
class CConnection {
public:
    CConnection() = default;

    template <class Function>
    CConnection(IEventProvider& event, Function function) : link_(Connect<ICommand>(event, std::move(function))) {}

    template <class A, class Function>
    CConnection(TIArgEventProvider<A>& event, Function function)
        : link_(Connect<TIArgCommand<A>, A>(event, std::move(function))) {}

    CConnection(CConnection&&) noexcept = default;
    ~CConnection() { Disconnect(); }

    CConnection& operator=(CConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            link_ = std::move(other.link_);
        }
        return *this;
    }

    void Disconnect() {
        if (const auto link = std::move(link_); link && !link->eventLifetime.expired())
            link->Remove();
    }

    bool IsConnected() const { return link_ && !link_->eventLifetime.expired(); }

private:
    struct Link : std::enable_shared_from_this<Link> {
        virtual ~Link() = default;
        virtual void Remove() = 0;

        CLifetime::Watcher eventLifetime;
    };

    template <class Listener, class... A>
    class TLink final : public Link, public Listener {
    public:
        TLink(TIListenable<Listener>& event, std::function<void(A...)> function)
            : event_(event), function_(std::move(function)) {
            eventLifetime = event.WatchLifetime();
        }

        void Add() { event_.AddListener(this); }
        void Remove() override { event_.PurgeListener(this); }

        void Execute(A... arguments) override {
            const auto keptAlive = shared_from_this();
            function_(arguments...);
        }

    private:
        TIListenable<Listener>& event_;
        std::function<void(A...)> function_;
    };

    /// The listener is added only once it is complete, since another thread may notify at any moment.
    template <class... Types>
    static std::shared_ptr<Link> Connect(auto& event, auto function) {
        auto link = std::make_shared<TLink<Types...>>(event, std::move(function));
        link->Add();
        return link;
    }

    std::shared_ptr<Link> link_;
};

} // namespace Quarx::Core

namespace Quarx::CoreUtilities {

/// Keeps a command that lives elsewhere listening to an event for as long as the helper lives.
class CCallbackHelper {
public:
    CCallbackHelper(Core::IEventProvider* target, Core::ICommand* listener)
        : target_(target), listener_(listener), targetLifetime_(target->WatchLifetime()) {
        target->AddListener(listener);
    }
    CCallbackHelper(const CCallbackHelper&) = delete;
    CCallbackHelper& operator=(const CCallbackHelper&) = delete;

    virtual ~CCallbackHelper() {
        if (!targetLifetime_.expired())
            target_->PurgeListener(listener_);
    }

private:
    Core::IEventProvider* target_;
    Core::ICommand* listener_;
    Core::CLifetime::Watcher targetLifetime_;
};

} // namespace Quarx::CoreUtilities
