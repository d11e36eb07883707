/*
 * Supplies two sets of virtual defaults, one for processes and one for process types, so that a
 * derived class overrides just the operations it handles. Most defaults ignore their arguments and
 * either report success or write a fixed answer through `Answer`; a few answer an error. Only the
 * process class holds state, which its derived classes can reach directly.
 */
#pragma once

#include "rtas-library/LibraryTypes.h"

// Questions of the host to which the library gives no meaning, named by their selectors. They keep their arguments so
// that a derived class can give them one.

class CReservedProcessOperations {
public:
    // Refuses with its own error code, as does the next one; a derived class that accepts the
    // option has to override it.
    virtual Result Op23(int16_t) { return kErrorOptionARefused; }
    virtual Result Op24(int16_t) { return kErrorOptionBRefused; }
    virtual Result Op50(int32_t, uint8_t) { return kNoError; }
    virtual Result Op52(int32_t, bool* answer) { return Answer(answer, false); }
    virtual Result Op55(int32_t, StringPtr) { return kNoError; }
    virtual void Op69(uint8_t) {}
    virtual Result Op71(int32_t, uint8_t) { return kNoError; }
    virtual void Op72(uint8_t) {}
    // Answers a null pointer until a derived class sets the field.
    virtual Result Op85(void** answer) { return Answer(answer, m_pointer85); }
    virtual Result Op96(const SParamSpecifier&, int16_t* answer) { return Answer(answer, 0); }
    virtual Result Op97(const SParamSpecifier&, int16_t, StringPtr) { return kNoError; }
    virtual Result Op102(int32_t, int32_t) { return kNoError; }
    virtual Result Op103(int16_t, int32_t, int32_t* answer) { return Answer(answer, 0); }
    // Keeps the second argument and drops the first.
    virtual void Op122(int32_t, int32_t second) { m_value122 = second; }
    virtual Result Op125(int32_t) { return kNoError; }
    // Uses `Answer` as a setter: the target is the object's own field, not a place given by the
    // caller.
    virtual Result Op130(int32_t value) { return Answer(&m_value130, value); }
    virtual Result Op141(const SFicPlugInSpec*, int32_t, int32_t* answer) { return Answer(answer, 0); }
    virtual Result Op142(const SFicPlugInSpec*, int32_t, int32_t* answer) { return Answer(answer, 0); }
    virtual Result Op143(int32_t, uint8_t) { return kNoError; }
    virtual Result Op151(int32_t, int32_t) { return kNoError; }
    virtual Result Op152(int32_t, int32_t* answer) { return Answer(answer, 0); }
    virtual Result Op153(int32_t* answer) { return Answer(answer, 0); }
    virtual Result Op154(int32_t, int32_t) { return kNoError; }
    virtual Result Op155(int32_t, int32_t* answer) { return Answer(answer, 0); }
    // Leaves the caller's number unwritten, so only the error result may be relied on.
    virtual Result Op156(int32_t, int32_t, int32_t, int32_t*) { return kErrorNoAnswer; }
    virtual Result Op157(int32_t, uint8_t) { return kNoError; }
    virtual Result Op160(int32_t, int32_t, uint8_t) { return kNoError; }
    virtual Result Op161(bool* answer) { return Answer(answer, false); }
    virtual Result Op162(int32_t, void*, bool* answer) { return Answer(answer, false); }
    virtual Result Op163() { return kNoError; }
    virtual Result Op164(int32_t, int32_t) { return kNoError; }
    virtual Result Op165(StringPtr) { return kNoError; }
    virtual Result Op168(void*) { return kNoError; }
    virtual Result Op169(SFileList*, SFileList*) { return kNoError; }
    virtual Result Op170(SFileList*, SFileList*, uint8_t) { return kNoError; }
    virtual Result Op171(void*) { return kNoError; }
    virtual Result Op172(IACFUnknown** answer) { return Answer(answer, nullptr); }
    virtual Result Op173() { return kNoError; }

    /// What selectors 36 and 37 answer.
    const std::array<int32_t, 2>& GetValues36() const { return m_values36; }

protected:
    // Protected and not virtual, so that nobody can delete an object through this base; the
    // derived class has to provide for its own deletion.
    ~CReservedProcessOperations() = default;

    // The empty braces matter: without them the array would start with indeterminate values
    // instead of zeros.
    std::array<int32_t, 2> m_values36 = {};
    void* m_pointer85 = nullptr;
    int32_t m_value122 = 0;
    int32_t m_value130 = 0;
};

// Holds no data, so these defaults answer the same at any time, even before the type has joined a
// group.
class CReservedTypeOperations {
public:
    virtual void Op16() {}
    virtual void Op18() {}
    virtual Result Op25(int32_t* answer) { return Answer(answer, 0); }
    virtual Result Op59(int32_t, int32_t, int32_t, int16_t* answer) { return Answer(answer, 0); }
    virtual Result Op79(int16_t* answer) { return Answer(answer, 0); }
    // The one default here that answers 1 instead of 0.
    virtual Result Op133(int32_t, uint32_t, uint32_t, int32_t* answer) { return Answer(answer, 1); }
    // Tests the pointer itself, so that a null one is reported as `kErrorNullArgument`.
    virtual Result Op167(int32_t, int32_t* answer) { return answer ? Answer(answer, 0) : kErrorNullArgument; }

    // Both pointers are tested before either is written, so a refused call leaves the text and the
    // number untouched.
    virtual Result Op166(int32_t, StringPtr text, int32_t* answer) {
        if (!text || !answer)
            return kErrorNullArgument;
        SetLengthPrefixedString(text, "");
        return Answer(answer, 0);
    }

protected:
    ~CReservedTypeOperations() = default;
};
