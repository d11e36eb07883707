#pragma once

#include "platform/host/HostRecords.h"

namespace Quarx::Platform::Port {
class CGrafPort;
}

// The library lives in the global namespace and speaks in the host's records and result codes.
using namespace Quarx::Platform::Host;
using Quarx::Platform::Port::CGrafPort;

/// Stores an answer and reports success.
template <class T, class Value>
Result Answer(T* answer, const Value& value) {
    *answer = static_cast<T>(value);
    return kNoError;
}

/// The low 16 bits of a code, sign-extended.
constexpr Result ShortResult(int64_t code) {
    return static_cast<int16_t>(code);
}
