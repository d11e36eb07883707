#pragma once

#include "foundation/core/Command.h"
#include "foundation/core/Ownership.h"
#include "script/engine/ASScript.h"

namespace Quarx::AngelScriptEngine {

/// Runs a compiled script, or nothing while it has none. The log is borrowed and may be null.
class CASCommand : public virtual Core::ICommand {
public:
    CASCommand() = default;
    CASCommand(IASScript* script, bool owned, Core::IMessageLog* log = nullptr) : m_script(script, owned), m_log(log) {}

    void SetScript(IASScript* script, bool owned) { m_script.Set(script, owned); }
    bool HasScript() const { return static_cast<bool>(m_script); }

    void Execute() override {
        if (m_script)
            m_script->Execute(m_log);
    }

private:
    Core::TOwnership<IASScript> m_script;
    Core::IMessageLog* m_log = nullptr;
};

} // namespace Quarx::AngelScriptEngine
