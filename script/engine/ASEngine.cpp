// Set-up, messages and the module. Snippets and the functions that scripts call are in ASEngineSnippets.cpp.

#include "script/engine/ASEngine.h"

#include "foundation/core/TextFunctions.h"
#include "foundation/system/MessageLog.h"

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

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;
using Core::IMessageLog;

namespace {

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
    return std::make_unique<Jit::CScriptJITCompiler>(Jit::kNoSuspend);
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

    m_context = m_library->CreateContext();
    if (!m_context)
        return false;
    m_context->SetExceptionCallback(asFUNCTION(OnException), this, asCALL_CDECL);
    m_builder = std::make_unique<CScriptBuilder>();
    return true;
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
    return path && EnsureModule() && NoteAddedSection(m_builder->AddSectionFromFile(path));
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
        m_buildResult = m_builder->BuildModule() >= 0;
    return *m_buildResult;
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
