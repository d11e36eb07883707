#pragma once

#include "rtas-library/LibraryTypes.h"

/// The library's exception. Every entry routine turns it into its result.
class CDAEError {
public:
    explicit CDAEError(Result code) : m_code(code) {}

    Result GetCode() const { return m_code; }

private:
    Result m_code;
};

inline void DAEThrowIfFalse(bool condition) {
    if (!condition)
        throw CDAEError(kErrorCheckFailed);
}

template <class Pointer>
Pointer DAEThrowUnless(Pointer pointer, bool condition) {
    if (!condition)
        throw CDAEError(kErrorNullEntry);
    return pointer;
}

template <class T>
T* DAEThrowIfNull(T* pointer) {
    return DAEThrowUnless(pointer, pointer != nullptr);
}

/// A piece of work that answers a result code.
struct SGenFuncRetLong {
    virtual Result operator()() = 0;

protected:
    ~SGenFuncRetLong() = default;
};

/// The functor's result, or the code of what it threw.
Result DispatchCatchingErrors(SGenFuncRetLong& functor) noexcept;
