#pragma once

#include "script/ASModelBinding.h"
#include "script/AppScriptEngine.h"
#include "script/engine/ASCommand.h"
#include "script/engine/ASEngine.h"

#include <deque>

namespace Quarx::AppEngineAngelScript {

/// The scripts of one skin: their module, the proxies of the exposed objects and the commands.
class CASAppScriptEngine final : public AppEngine::IAppScriptEngine {
public:
    CASAppScriptEngine();
    ~CASAppScriptEngine() override { Disconnect(); }

    /// Sets up the script engine with the proxy types.
    bool Init();
    void Disconnect() override;

    bool AddScriptFile(const char* path, Core::IMessageLog* log) override;
    bool AddScriptText(const char* sectionName, const char* text, Core::IMessageLog* log) override;
    bool ImportLibrary(const char* name) override { return m_engine.ImportLibrary(name); }
    bool Build(Core::IMessageLog* log) override;
    void SetFileFolders(const char* skinFolder, const char* dataFolder) override;

    Core::ICommand* CreateCommand(const char* script, const char* ownerId) override;
    bool RegisterObjects(AppEngine::ISkinDynamicObjectsDictionary* objects) override;
    bool SetModel(AppEngine::ISkinDynamicObjectsDictionary* model) override;

private:
    struct SCommandRecord {
        std::string text;
        AngelScriptEngine::CASCommand command;
    };

    void InvalidateProxies();

    AngelScriptEngine::CASEngine m_engine;
    int m_classCounter = 0;
    SASProxyLayout m_layout;                // from RegisterObjects until SetModel
    std::deque<CASModelBinding> m_bindings; // only the last is alive, but globals still point into the others
    std::deque<SCommandRecord> m_commands;
};

} // namespace Quarx::AppEngineAngelScript
