#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Quarx::CoreUtilities {

/// 32-bit FNV-1a over a text that is not null. With `CCharEquals` it keys a hash map by `Core::CCharString`,
/// which can then be searched by C string without a copy.
struct CCharHash {
    using is_transparent = void;

    std::size_t operator()(const char* text) const {
        constexpr std::uint32_t kOffsetBasis = 2166136261U;
        constexpr std::uint32_t kPrime = 16777619U;
        std::uint32_t hash = kOffsetBasis;
        for (; *text; ++text)
            hash = (hash ^ static_cast<unsigned char>(*text)) * kPrime;
        return hash;
    }
};

struct CCharEquals {
    using is_transparent = void;

    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
};

using CCharStringHash = CCharHash;
using CCharStringEquals = CCharEquals;

} // namespace Quarx::CoreUtilities
