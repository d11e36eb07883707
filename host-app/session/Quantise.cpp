#include "host-app/session/Quantise.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <stdexcept>
#include <type_traits>

namespace Quarx::HostApp {
namespace {

/// Adding and taking away 1.5 * 2^52 rounds a double half to even wherever its magnitude is below 2^51; a value beyond
/// that lies far outside every integer format, and is clipped whatever it rounds to.
constexpr double kHalfToEvenRounder = 6755399441055744.0;

/// The same for a float, below 2^22: enough for the steps of 16 bits and fewer, where every step times its float
/// sample is exact.
constexpr float kFloatHalfToEvenRounder = 12582912.0f;
constexpr int kMostFloatBits = 16;

/// The set bits of each mask of four lanes.
constexpr int64_t kLanesSet[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

/// How a block goes into integers of some bits at the top of the integer type.
struct SScale {
    double fullScale;
    double lowest;
    double highest;
    double placed; ///< What moves a step of the format to the top of the integer.
};

/// One sample, as the vectors do two. Answers whether it was clipped.
template <typename Integer>
bool QuantiseOne(double sample, const SScale& scale, Integer& integer) {
    const double step = (sample * scale.fullScale + kHalfToEvenRounder) - kHalfToEvenRounder;
    const double kept = std::min(std::max(step, scale.lowest), scale.highest);
    integer = static_cast<Integer>(static_cast<int32_t>((kept == kept ? kept : 0.0) * scale.placed));
    return !(kept == step);
}

__m128d LoadPair(const double* samples) {
    return _mm_loadu_pd(samples);
}

__m128d LoadPair(const float* samples) {
    return _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples))));
}

void StorePair(__m128i integers, int32_t* into) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(into), integers);
}

void StorePair(__m128i integers, int16_t* into) {
    const int32_t packed = _mm_cvtsi128_si32(_mm_packs_epi32(integers, integers));
    std::copy_n(reinterpret_cast<const char*>(&packed), sizeof packed, reinterpret_cast<char*>(into));
}

void StoreQuad(__m128i integers, int32_t* into) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(into), integers);
}

void StoreQuad(__m128i integers, int16_t* into) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(into), _mm_packs_epi32(integers, integers));
}

/// Four floats at a time, where a float holds every step exactly; answers how many of the first `*index` samples
/// were clipped, and moves `*index` past those that it did.
template <typename Integer>
int64_t QuantiseFloats(const float* samples, int64_t count, const SScale& scale, Integer* integers, int64_t& index) {
    const __m128 rounder = _mm_set1_ps(kFloatHalfToEvenRounder);
    const __m128 multiplier = _mm_set1_ps(static_cast<float>(scale.fullScale));
    const __m128 lowest = _mm_set1_ps(static_cast<float>(scale.lowest));
    const __m128 highest = _mm_set1_ps(static_cast<float>(scale.highest));
    const __m128 placed = _mm_set1_ps(static_cast<float>(scale.placed));
    int64_t clipped = 0;
    for (; index + 4 <= count; index += 4) {
        const __m128 step =
            _mm_sub_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(samples + index), multiplier), rounder), rounder);
        const __m128 kept = _mm_min_ps(highest, _mm_max_ps(lowest, step));
        clipped += kLanesSet[_mm_movemask_ps(_mm_cmpneq_ps(kept, step))];
        const __m128 zeroed = _mm_and_ps(kept, _mm_cmpord_ps(kept, kept));
        StoreQuad(_mm_cvttps_epi32(_mm_mul_ps(zeroed, placed)), integers + index);
    }
    return clipped;
}

/// Four samples of a channel into 32-bit integers, as `QuantiseFloats` does, adding the clipped ones to `clipped`.
__m128i QuantiseQuad(const float* samples, const SScale& scale, int64_t& clipped) {
    const __m128 rounder = _mm_set1_ps(kFloatHalfToEvenRounder);
    const __m128 step = _mm_sub_ps(
        _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(samples), _mm_set1_ps(static_cast<float>(scale.fullScale))), rounder),
        rounder);
    const __m128 kept = _mm_min_ps(_mm_set1_ps(static_cast<float>(scale.highest)),
                                   _mm_max_ps(_mm_set1_ps(static_cast<float>(scale.lowest)), step));
    clipped += kLanesSet[_mm_movemask_ps(_mm_cmpneq_ps(kept, step))];
    const __m128 zeroed = _mm_and_ps(kept, _mm_cmpord_ps(kept, kept));
    return _mm_cvttps_epi32(_mm_mul_ps(zeroed, _mm_set1_ps(static_cast<float>(scale.placed))));
}

SScale MakeScale(int bits, int integerBits) {
    const double fullScale = std::ldexp(1.0, bits - 1);
    return {fullScale, -fullScale, fullScale - 1, std::ldexp(1.0, integerBits - bits)};
}

} // namespace

int64_t QuantiseStereo(const float* left, const float* right, int64_t count, int bits, int16_t* frames) {
    if (bits > kMostFloatBits)
        throw std::invalid_argument("a float does not hold every step of that many bits");
    const SScale scale = MakeScale(bits, 16);
    int64_t clipped = 0;
    int64_t frame = 0;
    for (; frame + 4 <= count; frame += 4) {
        const __m128i lefts = QuantiseQuad(left + frame, scale, clipped);
        const __m128i rights = QuantiseQuad(right + frame, scale, clipped);
        const __m128i pairs = _mm_unpacklo_epi16(_mm_packs_epi32(lefts, lefts), _mm_packs_epi32(rights, rights));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(frames + 2 * frame), pairs);
    }
    for (; frame < count; ++frame) {
        clipped += QuantiseOne(left[frame], scale, frames[2 * frame]);
        clipped += QuantiseOne(right[frame], scale, frames[2 * frame + 1]);
    }
    return clipped;
}

template <typename Sample, typename Integer>
int64_t Quantise(const Sample* samples, int64_t count, int bits, Integer* integers) {
    const SScale scale = MakeScale(bits, static_cast<int>(8 * sizeof(Integer)));
    const __m128d rounder = _mm_set1_pd(kHalfToEvenRounder);
    const __m128d multiplier = _mm_set1_pd(scale.fullScale);
    const __m128d lowest = _mm_set1_pd(scale.lowest);
    const __m128d highest = _mm_set1_pd(scale.highest);
    const __m128d placed = _mm_set1_pd(scale.placed);
    int64_t clipped = 0;
    int64_t index = 0;
    if constexpr (std::is_same_v<Sample, float>) {
        if (bits <= kMostFloatBits)
            clipped += QuantiseFloats(samples, count, scale, integers, index);
    }
    for (; index + 2 <= count; index += 2) {
        const __m128d step =
            _mm_sub_pd(_mm_add_pd(_mm_mul_pd(LoadPair(samples + index), multiplier), rounder), rounder);
        // With no number, max and min answer their second operand: the step itself, which is then counted and zeroed.
        const __m128d kept = _mm_min_pd(highest, _mm_max_pd(lowest, step));
        clipped += kLanesSet[_mm_movemask_pd(_mm_cmpneq_pd(kept, step))];
        const __m128d zeroed = _mm_and_pd(kept, _mm_cmpord_pd(kept, kept));
        StorePair(_mm_cvttpd_epi32(_mm_mul_pd(zeroed, placed)), integers + index);
    }
    for (; index < count; ++index)
        clipped += QuantiseOne(static_cast<double>(samples[index]), scale, integers[index]);
    return clipped;
}

template int64_t Quantise(const float*, int64_t, int, int16_t*);
template int64_t Quantise(const float*, int64_t, int, int32_t*);
template int64_t Quantise(const double*, int64_t, int, int16_t*);
template int64_t Quantise(const double*, int64_t, int, int32_t*);

} // namespace Quarx::HostApp
