#pragma once

#include <cstdint>
#include <functional>
#include <span>

namespace Quarx::HostApp {

/// [owner] Finds where another file starts in the bytes that a stream's reads give, in order, at which those reads end.
class IStreamWatch {
public:
    /// Gives up to `count` of the bytes that follow those of the read, without taking them, and answers how many.
    using Peek = std::function<int64_t(uint8_t* bytes, int64_t count)>;

    virtual ~IStreamWatch() = default;

    /// Of the bytes read at `place`, how many come before the other file; all of them where none starts among them.
    virtual int64_t CountBefore(int64_t place, std::span<const uint8_t> bytes, const Peek& peek) = 0;

    /// Where the other file starts, or -1.
    virtual int64_t GetFoundPlace() const = 0;
};

} // namespace Quarx::HostApp
