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

/// FNV-1a that starts from a seed, with every bit of the result folded into the low ones. The plain hash above keys
/// tables that a chosen text may not slow down only when it is seeded: its low bits depend on the low bits of the
/// text alone, and a table takes its slot from them.
struct CSeededCharHash {
    static std::uint32_t Hash(const char* text, std::uint32_t seed) {
        constexpr std::uint32_t kOffsetBasis = 2166136261U;
        constexpr std::uint32_t kPrime = 16777619U;
        std::uint32_t hash = kOffsetBasis ^ seed;
        for (; *text; ++text)
            hash = (hash ^ static_cast<unsigned char>(*text)) * kPrime;
        return Fold(hash);
    }

    /// A bijection whose every output bit depends on every input bit.
    static constexpr std::uint32_t Fold(std::uint32_t hash) {
        hash ^= hash >> 16;
        hash *= 0x85EBCA6BU;
        hash ^= hash >> 13;
        hash *= 0xC2B2AE35U;
        return hash ^ (hash >> 16);
    }

    /// [any] A seed unlike those drawn before, which nobody outside the process can foresee.
    static std::uint32_t DrawSeed();
};

struct CCharEquals {
    using is_transparent = void;

    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) == 0; }
};

using CCharStringHash = CCharHash;
using CCharStringEquals = CCharEquals;

} // namespace Quarx::CoreUtilities
