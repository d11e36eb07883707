// Set-up, messages and the module. Snippets and the functions that scripts call are in ASEngineSnippets.cpp.

#include "script/engine/ASEngine.h"

#include "foundation/core/ClassicLocale.h"
#include "foundation/core/TextFunctions.h"
#include "foundation/system/MessageLog.h"
#include "platform/system/Clock.h"
#include "platform/system/FileContent.h"

#ifdef __i386__
#include "script/jit/ScriptJITCompiler.h"
#endif

#include <angelscript.h>
#include <angelscript/scriptany.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptbuilder.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scriptfile.h>
#include <angelscript/scripthandle.h>
#include <angelscript/scriptmath.h>
#include <angelscript/scriptstdstring.h>

#include <algorithm>
#include <filesystem>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;
using Core::IMessageLog;

namespace {

/// Above the bound that a run is aborted at, for the library's own check, which raises an exception that a script may
/// catch.
constexpr asPWORD kCallDepthReserve = 16;

/// The mode in which every `get_` and `set_` function is an accessor, marked as one or not.
constexpr asPWORD kAccessorsByName = 2;

void PrepareLibraryForThreads() {
    static const struct SPreparation {
        SPreparation() { asPrepareMultithread(); }
        ~SPreparation() { asUnprepareMultithread(); }
    } preparation;
}

/// The compiler writes 32-bit x86 code. On other processors scripts are interpreted.
std::unique_ptr<asIJITCompiler> CreateJITCompiler() {
#ifdef __i386__
    // The generated code looks at each loop and call whether the line callback, which bounds a run, wants to run.
    return std::make_unique<Jit::CScriptJITCompiler>(0);
#else
    return nullptr;
#endif
}

void RegisterAddOns(asIScriptEngine* library) {
    RegisterStdString(library);
    RegisterScriptArray(library, true);
    RegisterStdStringUtils(library);
    RegisterScriptMath(library);
    RegisterScriptFile(library);
    RegisterScriptHandle(library);
    RegisterScriptAny(library);
    RegisterScriptDictionary(library);
}

std::string Location(const char* section, int row, int column) {
    if (Core::SafeStrLen(section) == 0)
        return {};
    return std::string(" in ") + section + "(" + std::to_string(row) + ":" + std::to_string(column) + ")";
}

} // namespace

CASEngine::CASEngine(LibraryImporter importOpenGL) : m_importOpenGL(importOpenGL) {
}

CASEngine::~CASEngine() {
    Shutdown();
}

CASEngine* CASEngine::Of(asIScriptEngine& library) {
    return static_cast<CASEngine*>(library.GetUserData());
}

bool CASEngine::InitScriptEngine(IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    Shutdown();
    PrepareLibraryForThreads();

    m_library = asCreateScriptEngine(ANGELSCRIPT_VERSION);
    if (!m_library || !ConfigureLibrary())
        return false;
    RegisterAddOns(m_library);
    m_anyTypeId = m_library->GetTypeIdByDecl("any@");
    if (!RegisterScriptFunctions())
        return false;

    m_stringTypeId = m_library->GetTypeIdByDecl("string");
    m_context = CreateBoundedContext();
    if (!m_context)
        return false;
    m_builder = std::make_unique<CScriptBuilder>();
    m_builder->SetIncludeCallback(OnInclude, this);
    return true;
}

asIScriptContext* CASEngine::CreateBoundedContext() {
    asIScriptContext* context = m_library->CreateContext();
    if (!context)
        return nullptr;
    context->SetExceptionCallback(asFUNCTION(OnException), this, asCALL_CDECL);
    context->SetLineCallback(asFUNCTION(OnLine), this, asCALL_CDECL);
    return context;
}

bool CASEngine::ConfigureLibrary() {
    m_library->SetUserData(this);
    if (m_library->SetMessageCallback(asFUNCTION(OnCompilerMessage), this, asCALL_CDECL) < 0)
        return false;

    m_jitCompiler = CreateJITCompiler();
    m_library->SetJITCompiler(m_jitCompiler.get());

    const std::pair<asEEngineProp, asPWORD> properties[] = {
        {asEP_AUTO_GARBAGE_COLLECT, false},
        {asEP_ALLOW_UNSAFE_REFERENCES, true},
        {asEP_BUILD_WITHOUT_LINE_CUES, true},
        {asEP_OPTIMIZE_BYTECODE, true},
        {asEP_USE_CHARACTER_LITERALS, true},
        {asEP_INCLUDE_JIT_INSTRUCTIONS, m_jitCompiler != nullptr},
        {asEP_PROPERTY_ACCESSOR_MODE, kAccessorsByName},
        {asEP_INIT_GLOBAL_VARS_AFTER_BUILD, false},
        {asEP_MAX_CALL_STACK_SIZE, kMaxScriptCallDepth + kCallDepthReserve},
        {asEP_MAX_STACK_SIZE, kMaxScriptStackBytes},
    };
    for (const auto& [property, value] : properties) {
        if (m_library->SetEngineProperty(property, value) < 0)
            return false;
    }
    return true;
}

void CASEngine::Shutdown() {
    // The destructors of script objects run while the library shuts down. They must find nothing left to use.
    m_builder.reset();
    m_module = nullptr;
    m_globalStrings.clear();
    m_buildResult.reset();
    m_openGLImported = false;
    if (auto* context = std::exchange(m_context, nullptr))
        context->Release();
    if (auto* library = std::exchange(m_library, nullptr)) {
        library->SetUserData(nullptr);
        library->ShutDownAndRelease();
    }
    m_jitCompiler.reset();
    asThreadCleanup();
}

bool CASEngine::RegisterGlobalProperty(const char* declaration, void* address, IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    return m_library && declaration && m_library->RegisterGlobalProperty(declaration, address) >= 0;
}

bool CASEngine::ImportLibrary(const char* name) {
    if (!m_library || !m_importOpenGL || m_openGLImported || !Core::SafeStrEqual(name, "OpenGL"))
        return false;
    m_openGLImported = true;
    m_importOpenGL(*m_library);
    return true;
}

bool CASEngine::StartModule(const char* name, IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    m_module = nullptr;
    m_buildResult.reset();
    if (!m_builder || m_builder->StartNewModule(m_library, name) < 0)
        return false;
    m_module = m_builder->GetModule();
    return true;
}

bool CASEngine::EnsureModule() {
    return m_module || StartModule(nullptr);
}

bool CASEngine::AddScriptFile(const char* path, IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    return path && EnsureModule() && NoteAddedSection(AddFileSection(path));
}

// The builder's own reading would wait for a pipe's writer and read a device without end.
int CASEngine::AddFileSection(const char* path) {
    const Platform::SFileContent file = Platform::ReadFileContent(path);
    if (!file) {
        const std::string reason =
            std::string("Error: script file '") + path + "' " + Platform::DescribeFileReadFailure(file.failure);
        if (m_log)
            m_log->AddMessage(IMessageLog::kError, reason.c_str());
        return asERROR;
    }
    return m_builder->AddSectionFromMemory(path, file.bytes.c_str(), static_cast<unsigned>(file.bytes.size()));
}

int CASEngine::OnInclude(const char* include, const char* from, CScriptBuilder*, void* engine) {
    std::filesystem::path path = include;
    if (path.is_relative())
        path = std::filesystem::path(from).parent_path() / path;
    return static_cast<CASEngine*>(engine)->AddFileSection(path.lexically_normal().c_str());
}

bool CASEngine::AddScriptSection(const char* name, const char* text, IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    return text && EnsureModule() && NoteAddedSection(m_builder->AddSectionFromMemory(name ? name : "", text));
}

bool CASEngine::NoteAddedSection(int builderResult) {
    const bool wasThereAlready = builderResult == 0;
    if (!wasThereAlready)
        m_buildResult.reset();
    return builderResult >= 0;
}

bool CASEngine::BuildModule(IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    if (!EnsureModule())
        return false;
    // A build uses up the sections, so another one would leave the module empty.
    if (!m_buildResult)
        m_buildResult = m_builder->BuildModule() >= 0 && InitializeGlobals();
    return *m_buildResult;
}

// A global's initialiser is a script like any other, and runs under the same bounds.
bool CASEngine::InitializeGlobals() {
    asIScriptContext* const context = CreateBoundedContext();
    if (!context)
        return false;
    if (m_runDepth == 0)
        StartBudget();
    const TScopedValue depth(m_runDepth, m_runDepth + 1);
    const Core::CScopedClassicLocale locale;
    const bool initialized = m_module->ResetGlobalVars(context) >= 0;
    context->Release();
    CollectGlobalStrings();
    return initialized;
}

void CASEngine::GarbageCollectStep() {
    if (m_library)
        m_library->GarbageCollect(asGC_ONE_STEP);
}

void CASEngine::GarbageCollectFull() {
    if (m_library)
        m_library->GarbageCollect(asGC_FULL_CYCLE);
}

void CASEngine::OnCompilerMessage(const asSMessageInfo* message, CASEngine* engine) {
    IMessageLog* const log = engine->m_log;
    if (!log)
        return;
    if (!message)
        return log->AddMessage(IMessageLog::kInfo, "Unknown Error");

    const std::string text = message->message + Location(message->section, message->row, message->col);
    if (message->type == asMSGTYPE_ERROR)
        log->AddMessage(IMessageLog::kError, ("Error: " + text).c_str());
    else if (message->type == asMSGTYPE_WARNING)
        log->AddMessage(IMessageLog::kWarning, ("Warning: " + text).c_str());
    else
        log->AddMessage(IMessageLog::kInfo, text.c_str());
}

void CASEngine::StartBudget() {
    const auto budget = static_cast<uint64_t>(kScriptTimeBudgetMilliseconds * Platform::kNanosecondsPerMillisecond);
    m_deadline = Platform::GetMonotonicTime() + budget;
    m_runAborted = false;
}

/// Their addresses stay while the module does.
void CASEngine::CollectGlobalStrings() {
    m_globalStrings.clear();
    for (asUINT index = 0; m_module && index < m_module->GetGlobalVarCount(); ++index) {
        int typeId = 0;
        if (m_module->GetGlobalVar(index, nullptr, nullptr, &typeId) >= 0 && typeId == m_stringTypeId)
            m_globalStrings.push_back(static_cast<std::string*>(m_module->GetAddressOfGlobalVar(index)));
    }
}

/// The running function sees, through its references, every string that it can make grow, and the callback runs at
/// each of its loops; the functions that called it are looked at when it has returned to them.
std::string* CASEngine::FindOverlongString(asIScriptContext& context) const {
    const auto isOverlong = [](const std::string* text) { return text && text->size() > kMaxScriptStringLength; };
    if (const auto global = std::ranges::find_if(m_globalStrings, isOverlong); global != m_globalStrings.end())
        return *global;
    for (int index = 0; index < context.GetVarCount(); ++index) {
        const auto variable = static_cast<asUINT>(index);
        if (context.GetVarTypeId(variable) != m_stringTypeId || !context.IsVarInScope(variable))
            continue;
        if (auto* text = static_cast<std::string*>(context.GetAddressOfVar(variable)); isOverlong(text))
            return text;
    }
    return nullptr;
}

/// Runs that this one is nested in are aborted, unreported, at their next line.
void CASEngine::AbortRun(asIScriptContext& context, const char* reason) {
    m_runAborted = true;
    if (IMessageLog* const log = m_log ? m_log : m_boundsLog) {
        int column = 0;
        const char* section = nullptr;
        const int row = context.GetLineNumber(0, &column, &section);
        const std::string text = std::string("Error: Script aborted: ") + reason + Location(section, row, column);
        log->AddMessage(IMessageLog::kError, text.c_str());
    }
    context.Abort();
}

void CASEngine::OnLine(asIScriptContext* context, CASEngine* engine) {
    if (context->GetState() != asEXECUTION_ACTIVE)
        return;
    if (engine->m_runAborted)
        context->Abort();
    else if (Platform::GetMonotonicTime() > engine->m_deadline)
        engine->AbortRun(*context, "it ran for longer than one second");
    else if (context->GetCallstackSize() > kMaxScriptCallDepth)
        engine->AbortRun(*context, "calls are nested more than 10000 deep");
    else if (std::string* text = engine->FindOverlongString(*context)) {
        // Left as it is, a global would stop every later run.
        std::string().swap(*text);
        engine->AbortRun(*context, "a string grew longer than 16 MiB");
    }
}

void CASEngine::OnException(asIScriptContext* context, CASEngine* engine) {
    if (!engine->m_log || !context)
        return;
    int column = 0;
    const char* section = nullptr;
    const int row = context->GetExceptionLineNumber(&column, &section);
    const auto text = std::string("Exception: ") + context->GetExceptionString() + Location(section, row, column);
    engine->m_log->AddMessage(IMessageLog::kError, text.c_str());
}

} // namespace Quarx::AngelScriptEngine
