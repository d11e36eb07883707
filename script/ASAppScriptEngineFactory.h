#pragma once

#include "script/AppScriptEngine.h"

namespace Quarx::AppEngineAngelScript {

/// [any] Makes the engines whose scripts are written in AngelScript.
class CASAppScriptEngineFactory final : public AppEngine::IAppScriptEngineFactory {
public:
    /// The process-wide factory.
    static CASAppScriptEngineFactory& Instance();

    AppEngine::IAppScriptEngine* CreateScriptEngine() override;
};

} // namespace Quarx::AppEngineAngelScript
