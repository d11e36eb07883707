#pragma once

#include "script/jit/JitWriter.h"

#include <functional>

namespace Quarx::AngelScriptEngine::Jit {

/// Writes calls of the functions that the application registered. Where generated code can reproduce the calling
/// convention it calls the function itself, and otherwise through the library's general routine.
///
/// A translation makes its calls, completes its instruction, and ends with `FinishNativeCall`.
class JitSystemCall {
public:
    enum class EPurpose { kOrdinary, kReferenceCounting };

    JitSystemCall(JitWriter& code, EPurpose purpose);

    /// Takes the object and the arguments from the script stack, and stores the result. Reserves its own room.
    void EmitSystemCall(asCScriptFunction& function);

    /// Calls a behaviour, such as a release, on the object in ECX, unless that is null. Reserves its own room.
    /// The stack and the registers of the virtual machine stay as they are.
    void EmitBehaviourCall(asCScriptFunction& behaviour);

    /// Returns to the interpreter, at the next instruction, when a call raised an exception or asked to suspend.
    /// The code that `onAttention` writes runs first whenever the context's flag is raised, which it is for both.
    void FinishNativeCall(const std::function<void()>& onAttention = {});

private:
    bool CanCallDirectly(asCScriptFunction& function) const;
    void PrepareNativeCall(asCScriptFunction& function);
    void ClearCallRecord();
    void EmitGenericCall(asCScriptFunction& function);
    /// The object, if the function has one, is in ECX. The rest begins at that word of the script stack.
    void EmitDirectCall(asCScriptFunction& function, int firstWord);
    void StoreCallResult(asCScriptFunction& function, JitMemory returnLocation);
    void StoreHandle(asCScriptFunction& function);
    void StoreObject(asCScriptFunction& function, JitMemory returnLocation);

    JitWriter& m_code;
    bool m_recordsCall;
    bool m_checksSuspend;
};

/// The object type whose behaviours serve the type. Function handles share one.
asCObjectType& GetBehaviourType(asCScriptEngine& engine, asCTypeInfo* type);

} // namespace Quarx::AngelScriptEngine::Jit
