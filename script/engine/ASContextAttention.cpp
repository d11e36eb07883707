#include "script/engine/ASContextAttention.h"

#include <angelscript.h>

#include <atomic>
#include <cstddef>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

/// Where a context's registers lie from its start, or -1 before they are known.
std::atomic<std::ptrdiff_t> registersOffset = -1;

/// Words of a JitEntry instruction: its code and the argument that the library hands the compiled function.
constexpr int kJitEntryWords = 1 + AS_PTR_SIZE;

/// A compiler of script functions that compiles nothing: its function, entered at the first instruction, notes where
/// the context's registers lie and goes on at the next one.
class CRegistersProbe final : public asIJITCompiler {
public:
    int CompileFunction(asIScriptFunction* function, asJITFunction* output) override {
        asUINT length = 0;
        asDWORD* const code = function->GetByteCode(&length);
        if (!code || length < static_cast<asUINT>(kJitEntryWords) || (*code & 0xFF) != asBC_JitEntry)
            return asERROR;
        // A JitEntry whose argument is 0 is passed by.
        *reinterpret_cast<asPWORD*>(code + 1) = 1;
        *output = Enter;
        return asSUCCESS;
    }

    void ReleaseJITFunction(asJITFunction) override {}

private:
    static void Enter(asSVMRegisters* registers, asPWORD) {
        registersOffset = reinterpret_cast<const char*>(registers) - reinterpret_cast<const char*>(registers->ctx);
        registers->programPointer += kJitEntryWords;
    }
};

bool RunProbe() {
    CRegistersProbe probe;
    asIScriptEngine* const library = asCreateScriptEngine(ANGELSCRIPT_VERSION);
    if (!library)
        return false;
    library->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, true);
    library->SetJITCompiler(&probe);
    asIScriptModule* const module = library->GetModule("probe", asGM_ALWAYS_CREATE);
    asIScriptFunction* function = nullptr;
    asIScriptContext* const context = library->CreateContext();
    if (context && module->CompileFunction("probe", "void probe() {}", 0, 0, &function) >= 0 &&
        context->Prepare(function) >= 0)
        context->Execute();
    if (function)
        function->Release();
    if (context)
        context->Release();
    library->ShutDownAndRelease();
    return registersOffset >= 0;
}

/// Null until they are known.
asSVMRegisters* Registers(asIScriptContext& context) {
    const std::ptrdiff_t offset = registersOffset.load(std::memory_order_relaxed);
    return offset < 0 ? nullptr : reinterpret_cast<asSVMRegisters*>(reinterpret_cast<char*>(&context) + offset);
}

} // namespace

bool CContextAttention::Learn() {
    static const bool learnt = RunProbe();
    return learnt;
}

// The library tests and sets the flag as a plain one on the context's thread. Each store here is of the whole byte, and
// the library tests the flag afresh at every statement, so that a raise is seen at the next one.
void CContextAttention::Raise(asIScriptContext& context) {
    if (asSVMRegisters* const registers = Registers(context))
        std::atomic_ref(registers->doProcessSuspend).store(true, std::memory_order_relaxed);
}

void CContextAttention::Lower(asIScriptContext& context) {
    if (asSVMRegisters* const registers = Registers(context))
        std::atomic_ref(registers->doProcessSuspend).store(false, std::memory_order_relaxed);
}

} // namespace Quarx::AngelScriptEngine
