#pragma once

namespace Quarx::HostApp {

/// [any] Whether the processor has vectors of eight floats and integers (AVX2), which the sample loops that have a
/// version for them then take. Never FMA: a fused step would change results.
inline bool HasWideVectors() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

} // namespace Quarx::HostApp
