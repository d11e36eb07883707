#pragma once

#include "foundation/core/Command.h"
#include "foundation/system/ThreadInvoker.h"

#include <memory>

namespace Quarx::System {

/// Runs a command for as long as somebody else keeps it alive, and does nothing afterwards.
class CWeakCommand : public Core::ICommand {
public:
    explicit CWeakCommand(std::weak_ptr<Core::ICommand> command) : m_command(std::move(command)) {}

    void Execute() override {
        if (const auto command = m_command.lock())
            command->Execute();
    }

private:
    std::weak_ptr<Core::ICommand> m_command;
};

/// Calls a member function later, on the thread of an invoker. Calls that are still on their way when this command is
/// destroyed (on the invoker's thread) do nothing.
template <typename T>
class TAsyncCommand : public virtual Core::ICommand {
public:
    /// The object and the invoker are borrowed.
    TAsyncCommand(T* object, void (T::*function)(), IThreadInvoker* invoker)
        : m_command(std::make_shared<Core::TCommand<T>>(object, function)), m_invoker(invoker) {}

    /// [any] Without an invoker nothing is called.
    void Execute() override {
        if (m_invoker)
            m_invoker->Invoke(new CWeakCommand(m_command), true);
    }

private:
    std::shared_ptr<Core::ICommand> m_command;
    IThreadInvoker* m_invoker;
};

} // namespace Quarx::System
