#pragma once

#include <cstddef>
#include <cstdint>

namespace Quarx::AngelScriptEngine::Jit {

/// Makes a range of generated code known to the C++ unwinder, which would otherwise end the process when a registered
/// function throws. No exception passes through the code: it is caught where it arrives.
///
/// A call that may throw is followed by a short jump over its handler. The handler starts with the exception in EAX
/// and with the call's arguments still on the machine stack.
class JitUnwindTable {
public:
    JitUnwindTable(const void* code, size_t size);
    ~JitUnwindTable();
    JitUnwindTable(const JitUnwindTable&) = delete;
    JitUnwindTable& operator=(const JitUnwindTable&) = delete;

private:
    // The two kinds of record of an .eh_frame section. Zero bytes pad them, and a zero length ends the section.
    struct [[gnu::packed]] CommonRecord {
        uint32_t length = sizeof(CommonRecord) - sizeof length;
        uint32_t id = 0;
        uint8_t version = 1;
        char augmentation[3] = "zP";
        uint8_t codeAlignment = 1;
        uint8_t dataAlignment = 1;
        uint8_t returnAddressRegister = 8;
        uint8_t augmentationLength = 5;
        uint8_t personalityEncoding = 0; // an absolute address
        uintptr_t personality = 0;
        uint8_t padding[3] = {};
    };

    struct RangeRecord {
        uint32_t length = sizeof(RangeRecord) - sizeof length;
        uint32_t distanceToCommonRecord = sizeof(CommonRecord) + sizeof length;
        const void* start = nullptr;
        size_t size = 0;
        uint8_t augmentationLength = 0;
        uint8_t padding[3] = {};
    };

    struct Section {
        CommonRecord common;
        RangeRecord range;
        uint32_t end = 0;
    };

    Section m_section;
};

} // namespace Quarx::AngelScriptEngine::Jit
