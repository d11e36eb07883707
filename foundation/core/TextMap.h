#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/TextHash.h"

#include <unordered_map>

namespace Quarx::CoreUtilities {

/// A hash table that owns its text keys. `find` and `contains` take a C string (not null) and allocate nothing.
template <class Value>
using TTextMap = std::unordered_map<Core::CCharString, Value, CCharHash, CCharEquals>;

} // namespace Quarx::CoreUtilities
