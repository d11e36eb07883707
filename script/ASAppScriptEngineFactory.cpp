/*
 * Hands out AngelScript engines that are already set up: one whose `Init` fails is destroyed here,
 * and the caller owns the one returned.
 */
#include "script/ASAppScriptEngineFactory.h"

#include "script/ASAppScriptEngine.h"

namespace Quarx::AppEngineAngelScript {

CASAppScriptEngineFactory& CASAppScriptEngineFactory::Instance() {
    static CASAppScriptEngineFactory instance;
    return instance;
}

AppEngine::IAppScriptEngine* CASAppScriptEngineFactory::CreateScriptEngine() {
    auto engine = std::make_unique<CASAppScriptEngine>();
    return engine->Init() ? engine.release() : nullptr;
}

} // namespace Quarx::AppEngineAngelScript
