#pragma once

#include "datamodel/actions/Action.h"

#include <memory>

namespace Quarx::Core {
class IMessageLog;
}

namespace Quarx::AppEngine {

class IAppModelConnect;

/// What an ACTION element of a registered type does. The skin model resolves it, runs it and releases it.
class ICustomAction {
public:
    virtual ~ICustomAction() = default;

    /// Borrows the log that `Resolve` reports to, which may be null, and answers the previous one.
    virtual Core::IMessageLog* SetContext(Core::IMessageLog* log) = 0;

    /// Looks up the model objects that the action names; false when one is missing. May run again after `Release`.
    virtual bool Resolve(IAppModelConnect& model) = 0;

    /// Lets go of everything that `Resolve` found.
    virtual void Release() = 0;

    virtual void Execute() = 0;
};

/// Makes a model action of a custom action.
class CCustomActionWrapper : public DataModel::Objects::CAction {
public:
    /// Takes over the custom action, which may be null.
    explicit CCustomActionWrapper(ICustomAction* customAction);

    ICustomAction* GetCustomAction() const { return m_customAction.get(); }

    /// Releases the custom action, which can still be executed.
    void Disconnect() override;

private:
    void ExecuteCustomAction();

    std::unique_ptr<ICustomAction> m_customAction;
};

} // namespace Quarx::AppEngine
