#pragma once

#include "foundation/serialization/VectorSerializers.h"

namespace Quarx::Math {

/// Reads a number. One that is missing becomes 0, unless the stream is an undo difference, where it did not change.
template <class Number>
bool ReadOrZero(const Serialization::IReadDataStream& stream, const char* name, Number& number) {
    const bool read = Serialization::ReadItem(stream, name, number);
    if (!read && !stream.HasChanged())
        number = 0;
    return read;
}

} // namespace Quarx::Math
