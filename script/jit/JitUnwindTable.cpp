#include "script/jit/JitUnwindTable.h"

#include "script/jit/JitEmitter.h"

#include <unwind.h>

// Part of the compiler's run-time library, which has no header for them.
extern "C" void __register_frame(void* section);
extern "C" void __deregister_frame(void* section);

namespace Quarx::AngelScriptEngine::Jit {

namespace {

_Unwind_Reason_Code Personality(int, _Unwind_Action actions, _Unwind_Exception_Class, _Unwind_Exception* exception,
                                _Unwind_Context* frame) {
    const _Unwind_Ptr returnAddress = _Unwind_GetIP(frame);
    const bool hasHandler = *reinterpret_cast<const uint8_t*>(returnAddress) == JitEmitter::kShortJumpOpcode;
    if (actions & _UA_SEARCH_PHASE)
        return hasHandler ? _URC_HANDLER_FOUND : _URC_FATAL_PHASE1_ERROR;
    if (!(actions & _UA_HANDLER_FRAME))
        return _URC_FATAL_PHASE2_ERROR;

    _Unwind_SetGR(frame, __builtin_eh_return_data_regno(0), reinterpret_cast<_Unwind_Word>(exception));
    _Unwind_SetIP(frame, returnAddress + JitEmitter::kShortJumpBytes);
    return _URC_INSTALL_CONTEXT;
}

} // namespace

JitUnwindTable::JitUnwindTable(const void* code, size_t size) {
    m_section.common.personality = reinterpret_cast<uintptr_t>(Personality);
    m_section.range.start = code;
    m_section.range.size = size;
    __register_frame(&m_section);
}

JitUnwindTable::~JitUnwindTable() {
    __deregister_frame(&m_section);
}

} // namespace Quarx::AngelScriptEngine::Jit
