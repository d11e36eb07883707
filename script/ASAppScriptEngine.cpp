/*
 * Runs a skin's scripts and ties them to its objects. `Init` must come first, as the later steps
 * need its engine. `CreateCommand` just stores a text, which `Build` compiles once the module is
 * built. `RegisterObjects` leaves a layout in `m_layout`, and `SetModel` moves it into a binding
 * for the model. `Disconnect` takes all of this down, but keeps the commands' texts for another
 * `Build`.
 */
#include "script/ASAppScriptEngine.h"

#include "foundation/runtime/DynamicObjectsDictionary.h"
#include "foundation/system/ConfinedFile.h"
#include "script/opengl/OpenGLBinding.h"
#include "script/proxies/ASProxyTypes.h"

namespace Quarx::AppEngineAngelScript {

namespace {

constexpr std::string_view kIdentifierCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";

/// Strings and comments are scanned like code.
std::string ReplaceThis(std::string_view text, std::string_view ownerId) {
    std::string result;
    while (!text.empty()) {
        const size_t wordLength = text.find_first_not_of(kIdentifierCharacters);
        // A character outside the set is taken alone, so that the text always shrinks. Whole words
        // are compared: for the owner "knob", "this.x = thisOne" becomes "knob.x = thisOne".
        const auto piece = text.substr(0, wordLength == 0 ? 1 : wordLength);
        result += piece == "this" && !ownerId.empty() ? ownerId : piece;
        text.remove_prefix(piece.size());
    }
    return result;
}

} // namespace

CASAppScriptEngine::CASAppScriptEngine() : m_engine(AngelScriptEngine::ImportOpenGLLibrary) {
    m_engine.SetNamesListener(RegisterProxyTypesNamedIn);
}

bool CASAppScriptEngine::Init() {
    Disconnect();
    return m_engine.InitScriptEngine();
}

void CASAppScriptEngine::Disconnect() {
    m_engine.SetBoundsLog(nullptr);
    // The commands let go of their scripts while the engine that compiled them still exists.
    for (auto& record : m_commands)
        record.command.SetScript(nullptr, false);
    InvalidateProxies();
    // The destructors of script objects may still touch the proxies.
    m_engine.Shutdown();
    m_bindings.clear();
    m_layout = {};
}

bool CASAppScriptEngine::AddScriptFile(const char* path, Core::IMessageLog* log) {
    return m_engine.AddScriptFile(path, log);
}

bool CASAppScriptEngine::AddScriptText(const char* sectionName, const char* text, Core::IMessageLog* log) {
    return m_engine.AddScriptSection(sectionName, text, log);
}

// The log that the skin builds its scripts with is the skin's, and hears of the bounds that later runs pass.
bool CASAppScriptEngine::Build(Core::IMessageLog* log) {
    m_engine.SetBoundsLog(log);
    if (!m_engine.BuildModule(log))
        return false;
    bool allCompiled = true;
    for (auto& [text, command] : m_commands) {
        // A repeated build compiles just the commands that have no script yet. `true` hands over
        // the released script.
        if (!command.HasScript())
            command.SetScript(m_engine.Compile(text.c_str(), log).release(), true);
        // The loop goes on after a failure, so that the log hears of each bad command and the good
        // ones still work.
        allCompiled &= command.HasScript();
    }
    return allCompiled;
}

void CASAppScriptEngine::SetFileFolders(const char* skinFolder, const char* dataFolder) {
    std::vector<std::string> folders;
    for (const char* folder : {skinFolder, dataFolder}) {
        if (folder && *folder)
            folders.emplace_back(folder);
    }
    m_engine.SetFileFolders(std::move(folders), System::GetWritableSkinFolder(skinFolder, dataFolder));
}

Core::ICommand* CASAppScriptEngine::CreateCommand(const char* script, const char* ownerId) {
    auto& record = m_commands.emplace_back();
    record.text = ReplaceThis(script ? script : "", ownerId ? ownerId : "");
    // The caller keeps this pointer, so a record must stay at its address when more are added.
    return &record.command;
}

bool CASAppScriptEngine::RegisterObjects(AppEngine::ISkinDynamicObjectsDictionary* objects) {
    // Without an engine or objects nothing is registered, and the answer is still true.
    if (auto* library = m_engine.GetEngine(); library && objects)
        m_layout = SASProxyLayout::Register(*library, CASObjectTreeNode::FromDictionary(*objects), m_classCounter);
    return true;
}

bool CASAppScriptEngine::SetModel(AppEngine::ISkinDynamicObjectsDictionary* model) {
    InvalidateProxies();
    // The layout is used up here. Another model without a new `RegisterObjects` gets an empty one.
    if (auto* library = m_engine.GetEngine(); library && model)
        m_bindings.emplace_back(*library, std::exchange(m_layout, {}), *model);
    return true;
}

void CASAppScriptEngine::InvalidateProxies() {
    // Looking at the last binding is enough, since `SetModel` comes here before it adds another.
    if (!m_bindings.empty())
        m_bindings.back().Invalidate();
}

} // namespace Quarx::AppEngineAngelScript
