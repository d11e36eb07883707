#pragma once

#include "datamodel/actions/ActionInfo.h"
#include "foundation/core/Command.h"
#include "foundation/core/Enable.h"
#include "foundation/core/Interfaces.h"
#include "foundation/core/Lifetime.h"
#include "foundation/core/Ownership.h"
#include "foundation/runtime/TypeInfo.h"

#include <atomic>

namespace Quarx::DataModel::Objects {

/// [owner] A named command that the user can trigger.
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand {
public:
    virtual bool IsRunning() const = 0;
    /// Fires at the outermost start and at the outermost end of a run.
    virtual Core::IEventProvider& GetRunningChangedEvent() const = 0;
    virtual const IConstActionInfo& GetInfo() const = 0;
};

class IAction : public virtual IConstAction, public virtual Core::IEnable {};

/// An action that stands for something else, and can be cut from it.
class IConstActionWrapper : public virtual IAction, public virtual Core::IDisconnect {};

/// The description and the running state that every action needs.
class CBaseAction : public virtual IConstAction {
public:
    bool IsRunning() const override { return m_runningCount != 0; }
    Core::IEventProvider& GetRunningChangedEvent() const override { return m_runningChangedEvent; }
    const IConstActionInfo& GetInfo() const override { return m_info; }

    /// The description, for the action's owner to fill.
    CActionInfo& GetInfo() { return m_info; }

protected:
    /// Counts as running while the command runs. The command may destroy the action.
    void Run(Core::ICommand& command);

private:
    CActionInfo m_info;
    mutable Core::CEventProvider m_runningChangedEvent;
    std::atomic<int> m_runningCount = 0;
    Core::CLifetime m_lifetime;
};

/// Runs a command, synchronously, while it is enabled. It starts enabled.
class CAction : public CBaseAction, public Core::CEnable, public virtual IConstActionWrapper {
public:
    explicit CAction(Core::ICommand* command = nullptr, bool owned = false) : m_command(command, owned) {}
    CAction(const char* name, std::function<void()> function);

    void SetCommand(Core::ICommand* command, bool owned) { m_command.Set(command, owned); }

    void Execute() override;
    /// Drops the command; executing does nothing from then on.
    void Disconnect() override { m_command.Reset(); }

private:
    Core::TOwnership<Core::ICommand> m_command;
};

} // namespace Quarx::DataModel::Objects

QUARX_TYPE_INFO(Quarx::DataModel::Objects::IConstAction, "IConstAction", "{4C631B07-8FDD-4987-9124-736B79C0F3E0}");
