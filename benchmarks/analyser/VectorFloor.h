#pragma once

#include "analyser/analysis/PositionHistogram.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Quarx::Testing {

/// The least that any analysis of a block could do: positions and levels computed four pairs at a time with a vector
/// division and square root, then one update of one table for each pair.
class CVectorFloor {
public:
    static constexpr int kMaxBlock = 4096;

    /// `frames` is at most `kMaxBlock`.
    void Add(const float* left, const float* right, int frames) {
        Locate(left, right, frames);
        for (int frame = 0; frame < frames; ++frame) {
            float& level = m_table[m_positions[frame]];
            level = std::max(level, m_levels[frame]);
        }
    }

    const PluginsFilters::PositionLevels& GetTable() const { return m_table; }

private:
    void Locate(const float* left, const float* right, int frames) {
        const __m128 signBit = _mm_set1_ps(-0.0f);
        const __m128 scale = _mm_set1_ps(200);
        const __m128 tiny = _mm_set1_ps(1e-20f);
        int frame = 0;
        for (; frame + 4 <= frames; frame += 4) {
            const __m128 l = _mm_andnot_ps(signBit, _mm_loadu_ps(left + frame));
            const __m128 r = _mm_andnot_ps(signBit, _mm_loadu_ps(right + frame));
            const __m128 position = _mm_div_ps(_mm_mul_ps(scale, r), _mm_add_ps(_mm_add_ps(l, r), tiny));
            _mm_store_si128(reinterpret_cast<__m128i*>(&m_positions[frame]), _mm_cvttps_epi32(position));
            _mm_store_ps(&m_levels[frame], _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(l, l), _mm_mul_ps(r, r))));
        }
        for (; frame < frames; ++frame) {
            const float l = std::abs(left[frame]);
            const float r = std::abs(right[frame]);
            m_positions[frame] = static_cast<int>(200 * r / (l + r + 1e-20f));
            m_levels[frame] = std::sqrt(l * l + r * r);
        }
    }

    alignas(16) std::array<int, kMaxBlock> m_positions{};
    alignas(16) std::array<float, kMaxBlock> m_levels{};
    PluginsFilters::PositionLevels m_table{};
};

} // namespace Quarx::Testing
