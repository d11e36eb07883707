// Set-up, messages and the module. Snippets and the functions that scripts call are in ASEngineSnippets.cpp.

#include "script/engine/ASEngine.h"

#include "foundation/core/TextFunctions.h"
#include "foundation/system/MessageLog.h"
#include "platform/system/Clock.h"
#include "platform/system/FileContent.h"

#ifdef __i386__
#include "script/engine/ASArrayElements.h"
#include "script/jit/ScriptJITCompiler.h"
#endif

#include "script/engine/ASAddOns.h"
#include "script/engine/ASContextAttention.h"
#include "script/engine/ASMemoryBudget.h"
#include "script/engine/ASReferenceRoom.h"
#include "script/engine/ASSourceMeasure.h"
#include "script/engine/ASWords.h"
#include "script/engine/ScriptBounds.h"

#include <angelscript.h>
#include <angelscript/scriptbuilder.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string_view>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;
using Core::IMessageLog;

namespace {

/// What the library raises when a call would pass `asEP_MAX_CALL_STACK_SIZE` or `asEP_MAX_STACK_SIZE`.
constexpr std::string_view kStackOverflow = "Stack overflow";

constexpr std::size_t kBytesPerMebibyte = std::size_t{1} << 20;
const std::string kTooMuchMemory = "the scripts hold more than " +
                                   std::to_string(kMaxScriptMemoryBytes / kBytesPerMebibyte) +
                                   " MiB in arrays, strings and objects";
const std::string kTooManyObjects =
    "the scripts hold more than " + std::to_string(kMaxScriptReferences) + " objects of one class";
const std::string kCallsTooDeep = "calls are nested more than " + std::to_string(kMaxScriptCallDepth) + " deep";

/// The behaviour of the type that lets go of every reference that its objects hold; null for none.
asIScriptFunction* ReleaseReferencesBehaviour(const asITypeInfo& type) {
    for (asUINT index = 0; index < type.GetBehaviourCount(); ++index) {
        asEBehaviours behaviour = asBEHAVE_CONSTRUCT;
        asIScriptFunction* const function = type.GetBehaviourByIndex(index, &behaviour);
        if (behaviour == asBEHAVE_RELEASEREFS)
            return function;
    }
    return nullptr;
}

/// Once the modules are gone, all that the collector holds is garbage, which it frees in passes over all of it: each
/// pass frees what only the collector still holds, so that a chain went one link a pass, in time that grew with the
/// square of its length. Cutting every reference between its objects first lets one pass free them all.
void CutReferencesOfCollectedObjects(asIScriptEngine& library) {
    asUINT count = 0;
    library.GetGCStatistics(&count);
    asIScriptContext* const context = library.RequestContext();
    if (!context)
        return;
    for (asUINT index = 0; index < count; ++index) {
        void* object = nullptr;
        asITypeInfo* type = nullptr;
        if (library.GetObjectInGC(index, nullptr, &object, &type) < 0 || !object || !type)
            continue;
        asIScriptFunction* const release = ReleaseReferencesBehaviour(*type);
        if (release && context->Prepare(release) >= 0 && context->SetObject(object) >= 0 &&
            context->SetArgAddress(0, &library) >= 0)
            context->Execute();
    }
    library.ReturnContext(context);
}

/// The names of what `RegisterScriptFunctions` registers.
constexpr std::string_view kScriptFunctionNames[] = {"print", "rand",        "exec",    "compile",
                                                     "eval",  "compileEval", "bytecode"};

/// The mode in which every `get_` and `set_` function is an accessor, marked as one or not.
constexpr asPWORD kAccessorsByName = 2;

void PrepareLibraryForThreads() {
    static const struct SPreparation {
        SPreparation() {
            CArrayMemory::Install();
            asPrepareMultithread();
            CContextAttention::Learn();
        }
        ~SPreparation() { asUnprepareMultithread(); }
    } preparation;
}

/// The compiler writes 32-bit x86 code. On other processors scripts are interpreted.
std::unique_ptr<asIJITCompiler> CreateJITCompiler() {
#ifdef __i386__
    // The generated code tests whether the run is asked to look at its bounds at the first statement after each
    // call, jump target and entry: between two of those tests, straight code takes bounded time. An index of an
    // array only finds the element, so the array's handle need not be counted across it. The generated code leaves
    // the x87 unit as it found it after every instruction, so native calls need no reset of it.
    return std::make_unique<Jit::CScriptJITCompiler>(Jit::kCoalesceSuspends | Jit::kNoFpuReset,
                                                     Jit::JitLookUps{asFUNCTION(CArrayElements::At).ptr.f.func});
#else
    return nullptr;
#endif
}

std::string Location(const char* section, int row, int column) {
    if (Core::SafeStrLen(section) == 0)
        return {};
    return std::string(" in ") + section + "(" + std::to_string(row) + ":" + std::to_string(column) + ")";
}

/// Names the function that a stopped run stood in, where the run's place is known.
std::string InFunction(const asIScriptFunction* function, const char* section) {
    if (!function || Core::SafeStrLen(section) == 0)
        return {};
    return std::string(", within ") + function->GetDeclaration(true, true, false);
}

} // namespace

CASEngine::CASEngine(LibraryImporter importOpenGL)
    : m_importOpenGL(importOpenGL), m_watchdog(kBoundsCheckInterval, {RequestCheck, this}) {
    SetTimeBudget(kScriptTimeBudgetMilliseconds);
    m_arrayMemory.SetAttention(&m_lineWatch.attention);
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
    RegisterBaseAddOns(*m_library);
    m_pendingAddOns.assign(GetNamedAddOns().size(), true);
    m_scriptFunctionsPending = true;

    m_context = CreateBoundedContext(*m_library);
    if (!m_context)
        return false;
    m_builder = std::make_unique<CScriptBuilder>();
    m_builder->SetIncludeCallback(OnInclude, this);
    return true;
}

asIScriptContext* CASEngine::CreateBoundedContext(asIScriptEngine& library) {
    asIScriptContext* context = library.CreateContext();
    if (!context)
        return nullptr;
    context->SetExceptionCallback(asFUNCTION(OnException), this, asCALL_CDECL);
    context->SetLineCallback(asFUNCTION(OnLine), &m_lineWatch, asCALL_CDECL);
    const std::scoped_lock lock(m_contextsLock);
    m_contexts.push_back(context);
    return context;
}

void CASEngine::ReleaseBoundedContext(asIScriptContext& context) {
    {
        const std::scoped_lock lock(m_contextsLock);
        std::erase(m_contexts, &context);
    }
    context.Release();
}

bool CASEngine::ConfigureLibrary() {
    m_library->SetUserData(this);
    if (m_library->SetMessageCallback(asFUNCTION(OnCompilerMessage), this, asCALL_CDECL) < 0)
        return false;
    // The library runs destructors and constructors in contexts of its own when no script is running.
    m_library->SetContextCallbacks(OnRequestContext, OnReturnContext, this);

    m_jitCompiler = CreateJITCompiler();
    m_library->SetJITCompiler(m_jitCompiler.get());

    const std::pair<asEEngineProp, asPWORD> properties[] = {
        {asEP_AUTO_GARBAGE_COLLECT, false},
        {asEP_ALLOW_UNSAFE_REFERENCES, true},
        // A run looks at its bounds at loops and calls, where the library suspends without line cues too. Between
        // them, a run of straight statements is bounded by its text and by what each native call may do: each checks
        // its arguments and counts its work (`CountRunWork`). A cue at every statement slowed the interpreter by a
        // quarter.
        {asEP_BUILD_WITHOUT_LINE_CUES, true},
        {asEP_OPTIMIZE_BYTECODE, true},
        {asEP_USE_CHARACTER_LITERALS, true},
        {asEP_INCLUDE_JIT_INSTRUCTIONS, m_jitCompiler != nullptr},
        {asEP_PROPERTY_ACCESSOR_MODE, kAccessorsByName},
        {asEP_INIT_GLOBAL_VARS_AFTER_BUILD, false},
        {asEP_MAX_CALL_STACK_SIZE, kMaxScriptCallDepth},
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
    m_globalsInitialized = false;
    m_buildResult.reset();
    m_openGLImported = false;
    if (auto* context = std::exchange(m_context, nullptr))
        ReleaseBoundedContext(*context);
    if (auto* library = std::exchange(m_library, nullptr)) {
        library->SetUserData(nullptr);
        // The library would shut down with contexts of its own, which no bound reaches; what the scripts made is
        // freed before, in contexts that it asks this engine for.
        RunWithinBudget([library] {
            for (asUINT index = library->GetModuleCount(); index > 0; --index)
                library->GetModuleByIndex(index - 1)->Discard();
            CutReferencesOfCollectedObjects(*library);
            library->GarbageCollect(asGC_FULL_CYCLE);
            library->ShutDownAndRelease();
        });
    }
    m_jitCompiler.reset();
    asThreadCleanup();
}

bool CASEngine::RegisterGlobalProperty(const char* declaration, void* address, IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    if (!m_library || !declaration)
        return false;
    RegisterAddOnsNamedIn(declaration);
    return m_library->RegisterGlobalProperty(declaration, address) >= 0;
}

void CASEngine::RegisterAddOnsNamedIn(std::string_view text) {
    if (!m_library)
        return;
    if (m_namesListener)
        m_namesListener(*m_library, text);
    if (!m_scriptFunctionsPending)
        return;
    const std::span<const SNamedAddOn> addOns = GetNamedAddOns();
    bool namesScriptFunction = false;
    ForEachWord(text, [&](std::string_view word) {
        namesScriptFunction |= std::ranges::find(kScriptFunctionNames, word) != std::end(kScriptFunctionNames);
        for (std::size_t index = 0; index < addOns.size(); ++index) {
            if (m_pendingAddOns[index] && std::ranges::find(addOns[index].names, word) != addOns[index].names.end()) {
                m_pendingAddOns[index] = false;
                addOns[index].registerInto(*m_library);
            }
        }
    });
    if (namesScriptFunction)
        RegisterEveryAddOn();
}

void CASEngine::RegisterEveryAddOn() {
    if (!m_library || !m_scriptFunctionsPending)
        return;
    const std::span<const SNamedAddOn> addOns = GetNamedAddOns();
    for (std::size_t index = 0; index < addOns.size(); ++index) {
        if (m_pendingAddOns[index]) {
            m_pendingAddOns[index] = false;
            addOns[index].registerInto(*m_library);
        }
    }
    m_anyTypeId = m_library->GetTypeIdByDecl("any@");
    m_scriptFunctionsPending = false;
    RegisterScriptFunctions();
}

bool CASEngine::ImportLibrary(const char* name) {
    if (!m_library || !m_importOpenGL || m_openGLImported || !Core::SafeStrEqual(name, "OpenGL"))
        return false;
    m_openGLImported = true;
    RegisterEveryAddOn();
    m_importOpenGL(*m_library);
    return true;
}

bool CASEngine::StartModule(const char* name, IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    m_module = nullptr;
    m_buildResult.reset();
    m_declarations = 0;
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
    if (!AcceptSource(path, file.bytes, true))
        return asERROR;
    return m_builder->AddSectionFromMemory(path, file.bytes.c_str(), static_cast<unsigned>(file.bytes.size()));
}

bool CASEngine::AcceptSource(const char* section, std::string_view text, bool declares) {
    // The library compiles without looking at the clock: what a run compiles is bounded before it starts.
    const std::size_t maxCompileWork = m_runDepth > 0 ? kMaxSnippetCompileWork : static_cast<std::size_t>(-1);
    const auto measure = CScriptSourceMeasure::Measure(text, declares ? m_declarations : 0, maxCompileWork);
    if (declares)
        m_declarations += measure.declarations;
    if (measure.passedBound.empty()) {
        RegisterAddOnsNamedIn(text);
        return true;
    }
    if (m_log) {
        const std::string message = "Error: " + measure.passedBound + Location(section, measure.row, measure.column);
        m_log->AddMessage(IMessageLog::kError, message.c_str());
    }
    return false;
}

int CASEngine::OnInclude(const char* include, const char* from, CScriptBuilder*, void* engine) {
    std::filesystem::path path = include;
    if (path.is_relative())
        path = std::filesystem::path(from).parent_path() / path;
    return static_cast<CASEngine*>(engine)->AddFileSection(path.lexically_normal().c_str());
}

bool CASEngine::AddScriptSection(const char* name, const char* text, IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    return text && EnsureModule() && AcceptSource(name ? name : "", text, true) &&
           NoteAddedSection(m_builder->AddSectionFromMemory(name ? name : "", text));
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

// A global's initialiser is a script like any other, and runs under the same bounds. The library runs it to its end
// or gives up on it, so it is not interrupted but looks at a request of the watchdog at each line.
bool CASEngine::InitializeGlobals() {
    asIScriptContext* const context = CreateBoundedContext(*m_library);
    if (!context)
        return false;
    // A nested run goes on under the watch of the run that it is nested in.
    const bool outermost = m_runDepth == 0;
    if (outermost)
        StartBudget();
    bool initialized = false;
    {
        const TScopedValue depth(m_runDepth, m_runDepth + 1);
        const CArrayMemory::CScope arrays(m_arrayMemory);
        m_globalsInitialized = false;
        initialized = m_module->ResetGlobalVars(context) >= 0 && !m_runAborted;
    }
    if (outermost)
        m_watchdog.Stop();
    ReleaseBoundedContext(*context);
    // The run that this one is nested in stops at its next chance.
    if (asIScriptContext* const active = asGetActiveContext(); active && m_runAborted && !outermost)
        active->Abort();
    m_globalsInitialized = initialized;
    return initialized;
}

void CASEngine::GarbageCollectStep() {
    if (m_library)
        RunWithinBudget([this] { m_library->GarbageCollect(asGC_ONE_STEP); });
}

// What the library has not collected counts in the budget until it is collected. The library's full cycle takes time
// in the square of a long chain of garbage, so it goes in steps, a bounded number before each run.
void CASEngine::CollectGarbageWhenFull() {
    if (!m_library || m_arrayMemory.GetBytes() <= kMaxScriptMemoryBytes / 2)
        return;
    RunWithinBudget([this] {
        for (int step = 0; step < kMaxGarbageStepsBeforeRun && m_arrayMemory.GetBytes() > kMaxScriptMemoryBytes / 2;
             ++step) {
            if (m_library->GarbageCollect(asGC_ONE_STEP | asGC_DETECT_GARBAGE | asGC_DESTROY_GARBAGE) == 0)
                break;
        }
    });
}

void CASEngine::GarbageCollectFull() {
    if (m_library)
        RunWithinBudget([this] { m_library->GarbageCollect(asGC_FULL_CYCLE); });
}

template <class Work>
void CASEngine::RunWithinBudget(Work&& work) {
    const bool outermost = m_runDepth == 0;
    if (outermost)
        StartBudget();
    {
        const TScopedValue depth(m_runDepth, m_runDepth + 1);
        const CArrayMemory::CScope arrays(m_arrayMemory);
        work();
    }
    if (outermost)
        m_watchdog.Stop();
}

// A context that the library asks for is bounded like ours; outside a run it starts a budget of its own.
asIScriptContext* CASEngine::OnRequestContext(asIScriptEngine* library, void* engine) {
    auto& self = *static_cast<CASEngine*>(engine);
    asIScriptContext* const context = self.CreateBoundedContext(*library);
    if (context && self.m_runDepth++ == 0)
        self.StartBudget();
    return context;
}

void CASEngine::OnReturnContext(asIScriptEngine*, asIScriptContext* context, void* engine) {
    auto& self = *static_cast<CASEngine*>(engine);
    self.ReleaseBoundedContext(*context);
    if (--self.m_runDepth == 0)
        self.m_watchdog.Stop();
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

void CASEngine::SetTimeBudget(double milliseconds) {
    constexpr double kLongestBudgetMilliseconds =
        1e12; // milliseconds: some thirty years, far from the end of the clock's range
    const double bounded = milliseconds > 0 ? std::min(milliseconds, kLongestBudgetMilliseconds) : 0; // NaN too
    m_budget = static_cast<uint64_t>(bounded * Platform::kNanosecondsPerMillisecond);
}

void CASEngine::StartBudget() {
    m_runAborted = false;
    m_lineWatch.attention = false;
    m_deadline = m_watchdog.Start() + m_budget;
}

void CASEngine::RequestCheck(void* engine) {
    auto& self = *static_cast<CASEngine*>(engine);
    self.m_lineWatch.attention.store(true, std::memory_order_relaxed);
    const std::scoped_lock lock(self.m_contextsLock);
    for (asIScriptContext* const context : self.m_contexts)
        CContextAttention::Raise(*context);
}

/// A run that the library suspended for some other reason goes on unless it passed a bound.
int CASEngine::ExecuteWithinBounds(asIScriptContext& context) {
    int state = context.Execute();
    while (state == asEXECUTION_SUSPENDED && !PassedBound(context))
        state = context.Execute();
    return state;
}

/// Aborts the run in the context if it passed a bound.
bool CASEngine::PassedBound(asIScriptContext& context) {
    if (m_runAborted) {
        context.Abort();
        return true;
    }
    if (Platform::GetMonotonicTime() > m_deadline) {
        const std::string reason =
            "it ran for longer than " + std::to_string(m_budget / Platform::kNanosecondsPerMillisecond) + " ms";
        AbortRun(context, reason.c_str());
        return true;
    }
    return PassedReferenceBound(context) || PassedMemoryBound(context);
}

/// Each object holds a reference to its class, so that a loop which makes objects raises that count; arrays are
/// counted as they are made. The library's own limit lies far enough beyond the bound for the time between two looks.
bool CASEngine::PassedReferenceBound(asIScriptContext& context) {
    const auto crowded = [](const asITypeInfo* type) { return type && CountReferences(*type) > kMaxScriptReferences; };
    bool passed = false;
    for (asUINT index = 0; m_module && index < m_module->GetObjectTypeCount() && !passed; ++index)
        passed = crowded(m_module->GetObjectTypeByIndex(index));
    if (passed)
        AbortRun(context, kTooManyObjects.c_str());
    return passed;
}

/// Memory is counted as it is allocated; what the library allocated past the budget ends the run.
bool CASEngine::PassedMemoryBound(asIScriptContext& context) {
    if (m_arrayMemory.GetBytes() <= kMaxScriptMemoryBytes)
        return false;
    AbortRun(context, kTooMuchMemory.c_str());
    return true;
}

/// Runs that this one is nested in are aborted, unreported, at their next chance; so is this one, from the line
/// callback.
void CASEngine::AbortRun(asIScriptContext& context, const char* reason) {
    m_runAborted = true;
    m_lineWatch.attention = true;
    if (IMessageLog* const log = m_log ? m_log : m_boundsLog) {
        int column = 0;
        const char* section = nullptr;
        const int row = context.GetLineNumber(0, &column, &section);
        const std::string text = std::string("Error: Script aborted: ") + reason + Location(section, row, column) +
                                 InFunction(context.GetFunction(0), section);
        log->AddMessage(IMessageLog::kError, text.c_str());
    }
    if (m_abortAtNextLine)
        CContextAttention::Raise(context);
    else
        context.Abort();
}

// Suspending a run would leave the callbacks of the library and its add-ons with a context that they cannot use
// again; aborting it ends each of them in turn, and then the run.
void CASEngine::OnLine(asIScriptContext* context, SLineWatch* watch) {
    CContextAttention::Lower(*context);
    CASEngine* const engine = watch->engine;
    if (engine->m_runAborted) {
        context->Abort();
        return;
    }
    if (watch->attention.load(std::memory_order_relaxed) &&
        watch->attention.exchange(false, std::memory_order_relaxed) && context->GetState() == asEXECUTION_ACTIVE) {
        const TScopedValue deferred(engine->m_abortAtNextLine, true);
        engine->PassedBound(*context);
    }
}

void CASEngine::OnException(asIScriptContext* context, CASEngine* engine) {
    if (!context)
        return;
    // Stopped here, not where a script might catch it.
    const char* const exception = context->GetExceptionString();
    if (exception && exception == kStackOverflow && context->GetCallstackSize() > kMaxScriptCallDepth)
        return engine->AbortRun(*context, kCallsTooDeep.c_str());
    // A command of the skin runs without a log of its own; the skin's log hears of what its scripts were refused.
    IMessageLog* const log = engine->m_log ? engine->m_log : engine->m_boundsLog;
    if (!log)
        return;
    int column = 0;
    const char* section = nullptr;
    const int row = context->GetExceptionLineNumber(&column, &section);
    const auto text = std::string("Exception: ") + context->GetExceptionString() + Location(section, row, column);
    log->AddMessage(IMessageLog::kError, text.c_str());
}

} // namespace Quarx::AngelScriptEngine
