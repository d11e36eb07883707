#pragma once

#include "datamodel/actions/Action.h"
#include "foundation/core/Connection.h"
#include "foundation/system/AsyncCommand.h"

// Actions made of the member functions of an owner, which they borrow. Unlike a `CAction` they run their handler even
// while they are disabled: the state is for menus and buttons, and the handler guards itself.

namespace Quarx::DataModel::Objects {

/// The owner's say in whether an action is enabled. Each member may be null.
template <class T>
struct TEnabledBinding {
    bool (T::*isEnabled)() const = nullptr;
    Core::IEventProvider& (T::*getChangedEvent)() const = nullptr;
    void (T::*setEnabled)(bool) = nullptr;
};

/// What the two wrappers share.
template <class T>
class TBaseActionWrapper : public CBaseAction {
public:
    bool IsEnabled() const override {
        if (m_binding.isEnabled)
            m_enabled = (m_owner.*m_binding.isEnabled)();
        return m_enabled;
    }

    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }

protected:
    TBaseActionWrapper(const char* label, T& owner, void (T::*handler)(), const TEnabledBinding<T>& binding)
        : m_owner(owner), m_handler(&owner, handler), m_binding(binding) {
        GetInfo().SetName(label);
        if (binding.getChangedEvent)
            m_ownerChanged = {(owner.*binding.getChangedEvent)(), [this] { m_enabledChanged.Notify(); }};
    }

    void RunHandler() { Run(m_handler); }

    void ChangeEnabled(bool enabled) {
        if (std::exchange(m_enabled, enabled) == enabled)
            return;
        if (m_binding.setEnabled)
            (m_owner.*m_binding.setEnabled)(enabled);
        const bool ownerNotifies = m_binding.setEnabled && m_binding.getChangedEvent;
        if (!ownerNotifies)
            m_enabledChanged.Notify();
    }

private:
    T& m_owner;
    Core::TCommand<T> m_handler;
    TEnabledBinding<T> m_binding;
    mutable bool m_enabled = true;
    mutable Core::CEventProvider m_enabledChanged;
    Core::CConnection m_ownerChanged;
};

/// Runs its handler at once, on the caller's thread.
template <class T>
class TActionWrapper : public TBaseActionWrapper<T>, public virtual IAction {
public:
    TActionWrapper(const char* label, T& owner, void (T::*handler)(), const TEnabledBinding<T>& binding = {})
        : TBaseActionWrapper<T>(label, owner, handler, binding) {}

    void Execute() override { this->RunHandler(); }
    void SetEnabled(bool enabled) { this->ChangeEnabled(enabled); }
    void Enable(bool enable) override { SetEnabled(enable); }
};

/// [owner] Runs its handler later, on the thread of an invoker, its owner, even when it is triggered there. Once it is
/// destroyed,
/// runs that are still on their way do nothing.
template <class T>
class TConstAsyncActionWrapper : public TBaseActionWrapper<T> {
public:
    /// The invoker is borrowed.
    TConstAsyncActionWrapper(const char* label, System::IThreadInvoker& invoker, T& owner, void (T::*handler)(),
                             const TEnabledBinding<T>& binding = {})
        : TBaseActionWrapper<T>(label, owner, handler, binding),
          m_post(this, &TConstAsyncActionWrapper::RunHandler, &invoker) {}

    /// [any] It counts as running while it posts, and again while the handler runs.
    void Execute() override { this->Run(m_post); }

private:
    System::TAsyncCommand<TConstAsyncActionWrapper> m_post;
};

} // namespace Quarx::DataModel::Objects
