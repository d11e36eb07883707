#pragma once

#include "script/jit/JitFlags.h"
#include "script/jit/JitFunctionCode.h"

#include <angelscript.h>

#include <map>
#include <mutex>
#include <utility>

namespace Quarx::AngelScriptEngine::Jit {

using JitMutex = std::mutex;

/// [any] Translates the bytecode of script functions into 32-bit x86 code. It serves one library engine and must
/// outlive it. The generated code runs without the compiler's lock.
class CScriptJITCompiler final : public AngelScript::asIJITCompiler {
public:
    static constexpr int kNothingToCompile = 1;

    /// The flags are of `EJitFlag`.
    explicit CScriptJITCompiler(uint32_t flags, JitLookUps lookUps = {})
        : m_flags(flags), m_lookUps(std::move(lookUps)) {}

    /// On success answers 0, and every JitEntry instruction holds the address of its code. On failure the answer is
    /// negative, the output and those addresses are 0, and the function is left to the interpreter.
    int CompileFunction(AngelScript::asIScriptFunction* function, AngelScript::asJITFunction* output) override;

    /// Does nothing for an unknown entry.
    void ReleaseJITFunction(AngelScript::asJITFunction entry) override;

    /// Takes the right to write from all pages that hold code. Later functions get new pages.
    void FinalizePages();

    /// The page of a compiled function that holds the address, or null.
    const JitCodePage* FindPage(const void* address) const;
    /// Where the jumps back in the code of the function lead (see `JitFunctionCode::jumpedBackTo`); empty for a
    /// function without code.
    std::vector<const uint8_t*> FindJumpBackTargets(const AngelScript::asIScriptFunction& function) const;

private:
    void Compile(AngelScript::asIScriptFunction& function, AngelScript::asJITFunction& output);
    void Link(const JitFunctionCode& code);
    void Unlink(const JitFunctionCode& code);
    void Forget(const void* entry);

    const uint32_t m_flags;
    const JitLookUps m_lookUps;
    mutable JitMutex m_lock;
    JitCodePage::Ptr m_currentPage;
    std::map<const void*, JitFunctionCode> m_functions; // by entry

    struct SCallee {
        const JitFunctionCode* code = nullptr;
        std::vector<const JitCallSite*> callSites;
    };
    /// Who calls whom directly. A call is patched whenever its callee gains or loses its code.
    std::map<const AngelScript::asIScriptFunction*, SCallee> m_callees;
};

} // namespace Quarx::AngelScriptEngine::Jit
