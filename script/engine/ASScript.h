#pragma once

namespace Quarx::Core {
class IMessageLog;
}

namespace Quarx::AngelScriptEngine {

/// A compiled piece of script text. It must be destroyed before its engine shuts down.
/// A log that is not null receives the run's exceptions and `print` output.
class IASScript {
public:
    virtual ~IASScript() = default;

    /// True when the script ran to its end.
    virtual bool Execute(Core::IMessageLog* log) = 0;

    /// Also copies the returned value; a handle comes with a reference for the caller.
    /// A script that returns another type still runs, but the answer is false.
    virtual bool ExecuteWithResult(void* result, int typeId, Core::IMessageLog* log) = 0;
};

} // namespace Quarx::AngelScriptEngine
