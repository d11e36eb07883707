#pragma once

#include "script/jit/ScriptJITCompiler.h"

#include <optional>
#include <string>
#include <vector>

namespace Quarx::AngelScriptEngine::Jit {

using namespace AngelScript;

/// A library engine with strings and arrays, which either interprets or has a JIT compiler with the given flags.
/// Scripts report through `note(value)`.
class CScriptRig {
public:
    using Flags = std::optional<uint32_t>;
    static constexpr Flags kInterpreted = std::nullopt;

    explicit CScriptRig(Flags flags = kNoSuspend, JitLookUps lookUps = {});
    ~CScriptRig();

    asIScriptEngine& Engine() const { return *m_engine; }
    asIScriptContext& Context() const { return *m_context; }
    CScriptJITCompiler& Compiler() { return m_compiler; }

    /// Fails the test when the text does not compile, or when the compiler gave up on one of its functions.
    asIScriptModule& Build(const std::string& text, const char* moduleName = "main");
    asIScriptFunction& Function(const char* name = "main") const;

    /// Runs the function, resuming it after every suspension. Answers its notes, and then its exception, if any.
    std::string Run(const char* name = "main");
    std::string BuildAndRun(const std::string& text);

    /// How often the last run entered the generated code of the function that it started. The interpreter does so
    /// once at the start, and again after anything, in whichever callee, was left to it.
    int GetEntryCount() const { return m_entryCount; }
    int GetSuspensionCount() const { return m_suspensionCount; }

    /// The arguments of the function's JitEntry instructions.
    static std::vector<const void*> GetEntryArguments(asIScriptFunction& function);

private:
    template <class T>
    void Note(T value);
    void NoteText(const std::string& text) {
        CheckX87();
        m_notes += text + " ";
    }
    /// Every note looks at the x87 unit: code that leaves a register in use or the control word changed is noted.
    void CheckX87();

    CScriptJITCompiler m_compiler;
    asIScriptEngine* m_engine;
    asIScriptContext* m_context;
    std::string m_notes;
    uint16_t m_x87Control;
    int m_entryCount = 0;
    int m_suspensionCount = 0;
};

/// The product's flags, none, and each of the others.
inline constexpr uint32_t kFlagSets[] = {kNoSuspend, 0, kNoFpuReset | kSimpleFree | kFastReferences,
                                         kInterpretSwitches | kInterpretCalls};

} // namespace Quarx::AngelScriptEngine::Jit
