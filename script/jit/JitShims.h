#pragma once

#include "script/jit/JitInstruction.h"
#include "script/jit/JitRuntime.h"

// How generated code reaches the library's internal operations. No exception leaves a shim.

namespace Quarx::AngelScriptEngine::Jit {

/// These three prepare a call in the context and answer the function that generated code may now enter. After null,
/// the context is set for the interpreter to go on: with an exception, a suspension, or a call that is its own to make.
JIT_STDCALL asCScriptFunction* ShimCallScriptFunction(asCContext& context, asCScriptFunction& function) noexcept;
JIT_STDCALL asCScriptFunction* ShimCallInterfaceMethod(asCContext& context, asCScriptFunction& method) noexcept;
JIT_STDCALL asCScriptFunction* ShimCallBound(asCContext& context, int32_t importId) noexcept;

/// Goes back to the caller, or finishes the execution when that is the application.
JIT_STDCALL void ShimReturn(asCContext& context) noexcept;

/// Runs the line callback, if there is one. True when the execution is now suspended.
JIT_STDCALL bool ShimSuspend(asCContext& context) noexcept;

/// Calls a registered function as the interpreter does. Answers the number of words that it took from the stack.
JIT_STDCALL int32_t ShimCallSystemFunction(int32_t functionId, asCContext& context) noexcept;

/// Turns a C++ exception that a registered function threw into a script exception.
JIT_STDCALL void ShimCatch(asCContext& context, asCScriptFunction& function, void* exception) noexcept;

/// Makes the object, stores it in its variable and pushes it, so that its constructor can be called next.
JIT_STDCALL void ShimNewScriptObject(asCObjectType& type, asCScriptFunction& constructor, asCScriptEngine& engine,
                                     asSVMRegisters& registers) noexcept;

JIT_STDCALL void* ShimAlloc(asCScriptEngine& engine, asCObjectType& type) noexcept;
JIT_STDCALL void* ShimAllocZeroed(uint32_t bytes) noexcept;
JIT_STDCALL void ShimFree(asCScriptEngine& engine, void* memory) noexcept;
JIT_STDCALL void ShimDestroyAndFree(asCScriptEngine& engine, void* object, asCScriptFunction& destructor) noexcept;
/// For the buffer of an initialisation list, whose elements are destroyed first.
JIT_STDCALL void ShimDestroyListAndFree(asCScriptEngine& engine, void* buffer, asCObjectType& listType) noexcept;

/// For behaviours without arguments and result.
JIT_STDCALL void ShimCallObjectMethod(asCScriptEngine& engine, void* object, asCScriptFunction& behaviour) noexcept;

/// The object with a new reference, or null when it is not of the type.
JIT_STDCALL void* ShimCast(asIScriptObject& object, asCObjectType& type) noexcept;

/// Stores the object, which may be null, in the object register with a new reference.
JIT_STDCALL void ShimSetObjectRegister(asCContext& context, asIScriptObject* object) noexcept;

} // namespace Quarx::AngelScriptEngine::Jit
