// Compiling and running pieces of text outside the module's own functions, for the application and for scripts.

#include "foundation/system/MessageLog.h"
#include "script/engine/ASContextAttention.h"
#include "script/engine/ASEngine.h"
#include "script/engine/ASMemoryBudget.h"
#include "script/engine/ASNativeWork.h"
#include "script/engine/ASRegistration.h"

#include <angelscript.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;
using Core::IMessageLog;

namespace {

constexpr const char* kSnippetName = "_LocalScript_";

/// Keeps the function's head out of the row numbers of messages.
constexpr int kSnippetLineOffset = -1;

std::string AsExpression(std::string text) {
    if (text.find("return") != std::string::npos)
        return text;
    if (text.ends_with(';'))
        text.pop_back();
    return "return any(" + text + ");";
}

/// What the caller takes is no longer the scripts' memory. The type is looked up only where a result is wanted.
bool TakeResult(asIScriptContext& context, void* result, const asIScriptFunction& function) {
    if (!result)
        return true;
    const int typeId = function.GetReturnTypeId();
    if (typeId == asTYPEID_VOID)
        return true;
    const CArrayMemory::CScope uncounted(nullptr);
    void* const value = context.GetAddressOfReturnValue();
    if (!value)
        return false;

    asIScriptEngine& library = *context.GetEngine();
    if (typeId & asTYPEID_OBJHANDLE) {
        void* const object = *static_cast<void**>(value);
        library.AddRefScriptObject(object, library.GetTypeInfoById(typeId));
        // The caller releases it without the engine.
        CArrayMemory::RecountNative(object, nullptr, 0);
        std::memcpy(result, &object, sizeof object);
    } else if (typeId & asTYPEID_MASK_OBJECT) {
        library.AssignScriptObject(result, value, library.GetTypeInfoById(typeId));
    } else {
        std::memcpy(result, value, static_cast<size_t>(library.GetSizeOfPrimitiveType(typeId)));
    }
    return true;
}

} // namespace

class CASEngine::CASScript final : public IASScript {
public:
    CASScript(asIScriptFunction* function, CASEngine& engine) : m_function(function), m_engine(engine) {}

    bool Execute(IMessageLog* log) override {
        const auto scopedLog = m_engine.UseLog(log);
        return m_engine.Run(*m_function);
    }

    bool ExecuteWithResult(void* result, int typeId, IMessageLog* log) override {
        const auto scopedLog = m_engine.UseLog(log);
        const bool typeMatches = m_function->GetReturnTypeId() == typeId;
        return m_engine.Run(*m_function, typeMatches ? result : nullptr) && typeMatches;
    }

private:
    FunctionPtr m_function;
    CASEngine& m_engine;
};

/// The script type `bytecode`.
struct CASEngine::SBytecode {
    /// Null for no script; otherwise with one reference.
    static SBytecode* Holding(std::unique_ptr<IASScript> script) {
        return script ? new SBytecode{std::move(script)} : nullptr;
    }

    void AddRef() { ++references; }

    void Release() {
        if (--references == 0)
            delete this;
    }

    std::unique_ptr<IASScript> script;
    int references = 1;
};

bool CASEngine::RegisterScriptFunctions() {
    RegisterCountedType<SBytecode>(*m_library, "bytecode");

    const SDeclaredFunction functions[] = {
        {"void print(const string &in)", asMETHOD(CASEngine, Print)},
        {"double rand(double min=0,double max=1)", asMETHOD(CASEngine, Random)},
        {"bool exec(const string &in)", asMETHOD(CASEngine, ExecText)},
        {"bool exec(const bytecode &in)", asMETHOD(CASEngine, ExecBytecode)},
        {"bytecode@ compile(const string &in)", asMETHOD(CASEngine, CompileText)},
        {"any@ eval(const string &in)", asMETHOD(CASEngine, EvalText)},
        {"any@ eval(const bytecode &in)", asMETHOD(CASEngine, EvalBytecode)},
        {"bytecode@ compileEval(const string &in)", asMETHOD(CASEngine, CompileExpression)},
    };
    return RegisterGlobalFunctions(*m_library, functions, asCALL_THISCALL_ASGLOBAL, this) == 0;
}

std::unique_ptr<IASScript> CASEngine::Compile(const char* text, IMessageLog* log) {
    return Compile(text, asTYPEID_VOID, log);
}

std::unique_ptr<IASScript> CASEngine::Compile(const char* text, int returnTypeId, IMessageLog* log) {
    const auto scopedLog = UseLog(log);
    const char* const returnType = text && EnsureModule() ? m_library->GetTypeDeclaration(returnTypeId, true) : nullptr;
    if (!returnType || !AcceptSource(kSnippetName, text, false))
        return nullptr;

    // Inside a run, the compiling counts in its time: a run past its bound compiles nothing and ends.
    asIScriptContext* const active = asGetActiveContext();
    asIScriptContext* const run = active && active->GetEngine() == m_library && m_runDepth > 0 ? active : nullptr;
    if (run && !MayGoOn(*run))
        return nullptr;
    const std::string source = std::string(returnType) + " " + kSnippetName + "() {\n" + text + "\n;}";
    asIScriptFunction* function = nullptr;
    const bool compiled =
        m_module->CompileFunction(kSnippetName, source.c_str(), kSnippetLineOffset, 0, &function) >= 0;
    auto script = compiled ? std::make_unique<CASScript>(function, *this) : nullptr;
    if (run && !MayGoOn(*run))
        return nullptr;
    return script;
}

bool CASEngine::ExecuteString(const char* text, IMessageLog* log) {
    return ExecuteString(text, nullptr, asTYPEID_VOID, log);
}

bool CASEngine::ExecuteString(const char* text, void* result, int typeId, IMessageLog* log) {
    const auto script = Compile(text, typeId, log);
    return script && script->ExecuteWithResult(result, typeId, log);
}

bool CASEngine::Run(asIScriptFunction& function, void* result) {
    // The active context may be another skin's, which cannot run our functions.
    asIScriptContext* const active = asGetActiveContext();
    const bool activeIsOurs = active && active->GetEngine() == m_library;
    asIScriptContext* const context = activeIsOurs ? active : m_context;
    const bool nested = activeIsOurs || m_contextBusy;
    if (!context)
        return false;
    if (m_runDepth >= kMaxNestedScriptRuns) {
        const std::string reason = "runs are nested more than " + std::to_string(kMaxNestedScriptRuns) + " deep";
        AbortRun(*context, reason.c_str());
        return false;
    }
    if (nested && context->PushState() < 0)
        return false;
    const bool outermost = m_runDepth == 0;
    if (outermost) {
        CollectGarbageWhenFull();
        StartBudget();
    }

    bool succeeded = false;
    {
        const TScopedValue depth(m_runDepth, m_runDepth + 1);
        const TScopedValue busy(m_contextBusy, m_contextBusy || context == m_context);
        const CArrayMemory::CScope arrays(m_arrayMemory);
        // A run nested in this one may have been aborted while this one went on to its end.
        succeeded = Prepare(*context, function, outermost) && ExecuteWithinBounds(*context) == asEXECUTION_FINISHED &&
                    !m_runAborted && TakeResult(*context, result, function);
    }
    if (outermost)
        m_watchdog.Stop();
    if (context->GetState() == asEXECUTION_SUSPENDED)
        context->Abort();
    if (nested)
        context->PopState();
    else
        context->Unprepare();
    // The run that this one is nested in stops at its next chance.
    if (nested && m_runAborted)
        context->Abort();
    return succeeded;
}

// The library raises the context's attention as it prepares a run, so that the run's first call would call the line
// callback. An outermost run has only just started its budget, which nothing has asked to look at yet.
bool CASEngine::Prepare(asIScriptContext& context, asIScriptFunction& function, bool outermost) {
    if (context.Prepare(&function) < 0)
        return false;
    if (outermost && !m_lineWatch.attention.load(std::memory_order_relaxed))
        CContextAttention::Lower(context);
    return true;
}

void CASEngine::Print(const std::string& text) {
    CountRunWork(text.size());
    if (m_log)
        m_log->AddMessage(IMessageLog::kInfo, text.c_str());
    else
        std::fputs(text.c_str(), stdout);
}

bool CASEngine::ExecBytecode(const SBytecode& bytecode) {
    return bytecode.script->Execute(nullptr);
}

auto CASEngine::CompileText(const std::string& text) -> SBytecode* {
    return SBytecode::Holding(Compile(text.c_str()));
}

auto CASEngine::CompileExpression(const std::string& text) -> SBytecode* {
    return SBytecode::Holding(Compile(AsExpression(text).c_str(), m_anyTypeId));
}

CScriptAny* CASEngine::EvalText(const std::string& text) {
    CScriptAny* result = nullptr;
    ExecuteString(AsExpression(text).c_str(), &result, m_anyTypeId);
    return result;
}

CScriptAny* CASEngine::EvalBytecode(const SBytecode& bytecode) {
    CScriptAny* result = nullptr;
    bytecode.script->ExecuteWithResult(&result, m_anyTypeId, nullptr);
    return result;
}

} // namespace Quarx::AngelScriptEngine
