/*
 * Does the work that generated code hands to C++: script calls and returns, suspension,
 * exceptions, allocation, destruction and casts. The routines for calls and returns work on the
 * register block in memory, so the stack, frame and program pointers must be current there
 * beforehand. A call answers the function whose code may be entered next, or null when control has
 * to go back to the interpreter or the run has stopped. `ShimReturn` takes off the frame that a
 * call saved, so both rely on the layout of `SCallFrame`.
 */
#include "script/jit/JitShims.h"

#include <as_scriptengine.h>
#include <as_scriptobject.h>
#include <as_texts.h>

#include <cstring>
#include <cxxabi.h>
#include <utility>

namespace Quarx::AngelScriptEngine::Jit {

namespace {

/// A saved call in the context's call stack, as the library lays it out.
struct SCallFrame {
    asDWORD* framePointer; // null for a call from the application
    asCScriptFunction* function;
    asDWORD* programPointer;
    asDWORD* stackPointer;
    asUINT stackIndex;
    // `TryQuickCall` leaves these words unwritten; here they only give the frame its full size.
    asDWORD usedByNestedRuns[4];
};

// 36 bytes / 4 = 9 words: five fields and the four words after them.
constexpr asUINT kCallFrameWords = sizeof(SCallFrame) / kWordBytes;

/// What the library keeps free below the space that a function needs.
constexpr asUINT kStackReserveWords = 2;

SCallFrame& GetLastFrame(asCContext& context) {
    // Casts the end of the array and steps back one whole frame: with 18 words in use, the frame
    // starts at word 9. An empty call stack has no such frame, so callers rule that out first.
    return reinterpret_cast<SCallFrame*>(context.m_callStack.AddressOf() + context.m_callStack.GetLength())[-1];
}

/// What `asCContext::CallScriptFunction` does when neither stack has to grow and nobody is watching. Its four levels
/// of routines would otherwise take most of the time of a short call. False, with nothing done, in any other case.
bool TryQuickCall(asCContext& context, asCScriptFunction& function) {
    asSVMRegisters& registers = context.m_regs;
    auto& callee = *function.scriptData;
    const asUINT callStackLength = context.m_callStack.GetLength() + kCallFrameWords;
    // The script stack grows downwards, so the room left is the distance from the start of the
    // current block to the stack pointer, in words. A callee that needs 10 words is taken only if
    // 12 are free.
    const auto freeWords = registers.stackPointer - context.m_stackBlocks.AddressOf()[context.m_stackIndex];
    if (context.m_regs.doProcessSuspend || callStackLength > context.m_callStack.GetCapacity() ||
        freeWords < static_cast<ptrdiff_t>(callee.stackNeeded + kStackReserveWords))
        return false;

    // The length has to grow first, because `GetLastFrame` counts from the end. The capacity was
    // checked above, so the array stays where it is.
    context.m_callStack.SetLengthNoConstruct(callStackLength);
    SCallFrame& frame = GetLastFrame(context);
    // Each exchange saves the caller's value and installs the callee's. The frame pointer must
    // take the stack pointer before that is lowered: the arguments then start at the frame
    // pointer, and the variables lie below it.
    frame.framePointer = std::exchange(registers.stackFramePointer, registers.stackPointer);
    frame.function = std::exchange(context.m_currentFunction, &function);
    frame.programPointer = std::exchange(registers.programPointer, callee.byteCode.AddressOf());
    frame.stackPointer = std::exchange(registers.stackPointer, registers.stackPointer - callee.variableSpace);
    frame.stackIndex = context.m_stackIndex;
    // The new frame still holds whatever the stack held before. Object variables on the heap start
    // as null, so that a clean-up does not take leftover words for objects.
    for (asUINT index = 0; index < callee.objVariablesOnHeap; ++index)
        registers.stackFramePointer[-callee.objVariablePos.AddressOf()[index]] = 0;
    return true;
}

/// Native calls nest on the machine stack, which is far smaller than the script stack may grow.
/// Deeper calls are made by the interpreter, from one level of the machine stack.
constexpr asUINT kMaxNativeCallDepth = 1000;

asCScriptFunction* GetEnterableFunction(asCContext& context) {
    // The library may have raised an exception in place of the call, which the state shows. With
    // more than 9000 words of saved frames the answer is null too, although the call has been
    // made: the interpreter then goes on inside the callee.
    const bool mayEnter = context.m_status == asEXECUTION_ACTIVE &&
                          context.m_callStack.GetLength() <= kMaxNativeCallDepth * kCallFrameWords;
    return mayEnter ? context.m_currentFunction : nullptr;
}

} // namespace

[[gnu::flatten]] JIT_STDCALL asCScriptFunction* ShimCallScriptFunction(asCContext& context,
                                                                       asCScriptFunction& function) noexcept {
    // The program pointer must already be past the call instruction, since it is saved as the
    // place to return to.
    if (!TryQuickCall(context, function))
        context.CallScriptFunction(&function);
    return GetEnterableFunction(context);
}

JIT_STDCALL asCScriptFunction* ShimCallInterfaceMethod(asCContext& context, asCScriptFunction& method) noexcept {
    // The library picks the implementation by the object, so the function to enter is read from
    // the context and is not `method`.
    context.CallInterfaceMethod(&method);
    return GetEnterableFunction(context);
}

JIT_STDCALL asCScriptFunction* ShimCallBound(asCContext& context, int32_t importId) noexcept {
    // The id carries a flag bit, which has to be cleared before it can serve as an index.
    const int boundId = context.m_engine->importedFunctions[importId & ~FUNC_IMPORTED]->boundFunctionId;
    if (boundId == -1) {
        // The arguments are still on the script stack; this has the context release them when it
        // handles the exception.
        context.m_needToCleanupArgs = true;
        context.SetInternalException(TXT_UNBOUND_FUNCTION);
        return nullptr;
    }

    asCScriptFunction& function = *context.m_engine->GetScriptFunction(boundId);
    if (function.funcType == asFUNC_SCRIPT)
        return ShimCallScriptFunction(context, function);
    // A function that is not a script function is left to the interpreter. The program pointer is
    // past the instruction, so it goes back by its length and the interpreter carries out the
    // whole call.
    context.m_regs.programPointer -= InstructionLength(asBC_CALLBND);
    return nullptr;
}

[[gnu::flatten]] JIT_STDCALL void ShimReturn(asCContext& context) noexcept {
    const asUINT length = context.m_callStack.GetLength();
    // No script caller is left, so the run is finished and the registers stay as they are. The
    // length is tested first because `GetLastFrame` needs a frame.
    if (length == 0 || !GetLastFrame(context).framePointer) {
        context.m_status = asEXECUTION_FINISHED;
        return;
    }

    // The body of `asCContext::PopCallState`, to spare every return a call.
    const SCallFrame& frame = GetLastFrame(context);
    context.m_regs.stackFramePointer = frame.framePointer;
    context.m_currentFunction = frame.function;
    context.m_regs.programPointer = frame.programPointer;
    // This is the value from the time of the call, so the arguments still count as pushed.
    context.m_regs.stackPointer = frame.stackPointer;
    context.m_stackIndex = frame.stackIndex;
    context.m_callStack.SetLengthNoConstruct(length - kCallFrameWords);
}

JIT_STDCALL bool ShimSuspend(asCContext& context) noexcept {
    // The callback comes before the test because it may itself ask to suspend.
    if (context.m_lineCallback)
        context.CallLineCallback();
    if (!context.m_doSuspend)
        return false;
    // Resuming then starts behind the SUSPEND and does not run it again.
    context.m_regs.programPointer += InstructionLength(asBC_SUSPEND);
    // A state that the callback has set, such as an abort, is kept.
    if (context.m_status == asEXECUTION_ACTIVE)
        context.m_status = asEXECUTION_SUSPENDED;
    return true;
}

JIT_STDCALL int32_t ShimCallSystemFunction(int32_t functionId, asCContext& context) noexcept {
    return CallSystemFunction(functionId, &context);
}

JIT_STDCALL void ShimCatch(asCContext& context, asCScriptFunction& function, void* exception) noexcept {
    // As inside a catch block, so that the application's translator can rethrow the exception to look at it.
    abi::__cxa_begin_catch(exception);
    // The context accepts an exception from the application only while it knows of a running
    // native function, so this is set before the handler runs and cleared after it.
    context.m_callingSystemFunction = &function;
    context.HandleAppException();
    context.m_callingSystemFunction = nullptr;
    abi::__cxa_end_catch();
}

JIT_STDCALL void ShimNewScriptObject(asCObjectType& type, asCScriptFunction& constructor, asCScriptEngine& engine,
                                     asSVMRegisters& registers) noexcept {
    void* const object = engine.CallAlloc(&type);
    ScriptObject_Construct(&type, static_cast<asCScriptObject*>(object));
    // Above the constructor's arguments lies the address of the variable that receives the object,
    // or null: with 3 words of arguments it is word 3. It must be read before the push below,
    // which shifts the indices by one.
    if (auto** variable = reinterpret_cast<void**>(registers.stackPointer[constructor.GetSpaceNeededForArguments()]))
        *variable = object;
    *--registers.stackPointer = reinterpret_cast<asDWORD>(object);
    // The script constructor has not run yet; once called, it returns to the instruction after the
    // ALLOC.
    registers.programPointer += InstructionLength(asBC_ALLOC);
}

JIT_STDCALL void* ShimAlloc(asCScriptEngine& engine, asCObjectType& type) noexcept {
    return engine.CallAlloc(&type);
}

JIT_STDCALL void* ShimAllocZeroed(uint32_t bytes) noexcept {
    return std::memset(userAlloc(bytes), 0, bytes);
}

JIT_STDCALL void ShimFree(asCScriptEngine& engine, void* memory) noexcept {
    engine.CallFree(memory);
}

JIT_STDCALL void ShimDestroyAndFree(asCScriptEngine& engine, void* object, asCScriptFunction& destructor) noexcept {
    // The destructor still needs the memory, so freeing comes last.
    ShimCallObjectMethod(engine, object, destructor);
    engine.CallFree(object);
}

JIT_STDCALL void ShimDestroyListAndFree(asCScriptEngine& engine, void* buffer, asCObjectType& listType) noexcept {
    // Releases the elements as the list type describes them, which must happen while the buffer
    // exists.
    engine.DestroyList(static_cast<asBYTE*>(buffer), &listType);
    engine.CallFree(buffer);
}

JIT_STDCALL void ShimCallObjectMethod(asCScriptEngine& engine, void* object, asCScriptFunction& behaviour) noexcept {
    engine.CallObjectMethod(object, behaviour.sysFuncIntf, &behaviour);
}

JIT_STDCALL void* ShimCast(asIScriptObject& object, asCObjectType& type) noexcept {
    const asITypeInfo& actualType = *object.GetObjectType();
    if (!actualType.DerivesFrom(&type) && !actualType.Implements(&type))
        return nullptr;
    // The result is a handle of its own and is counted; a failed cast leaves the count alone.
    object.AddRef();
    return &object;
}

JIT_STDCALL void ShimSetObjectRegister(asCContext& context, asIScriptObject* object) noexcept {
    // The object register owns a reference to what it holds, and null is stored without one.
    if (object)
        object->AddRef();
    context.m_regs.objectRegister = object;
}

} // namespace Quarx::AngelScriptEngine::Jit
