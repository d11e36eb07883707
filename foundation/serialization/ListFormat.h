#pragma once

#include "foundation/core/CharString.h"
#include "foundation/serialization/DocumentBounds.h"

#include <cstdint>

// A list with the prefix "item" is stored as "itemCount", "item0", "item1" and so on.

namespace Quarx::Serialization {

constexpr bool IsValidStoredCount(std::int64_t count) {
    return count >= 0 && count <= kMaxStoredCount;
}

inline Core::CCharString GetCountItemName(const char* prefix) {
    return Core::CCharString(prefix) + "Count";
}

inline Core::CCharString GetIndexedItemName(const char* prefix, int index) {
    return Core::CCharString(prefix) + Core::IntToString(index);
}

} // namespace Quarx::Serialization
