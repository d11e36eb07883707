#include "host-app/session/Quantise.h"

#include "platform/system/InstructionSet.h"

#include <algorithm>
#include <cmath>
#include <emmintrin.h>
#include <immintrin.h>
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
constexpr int kWidestFloatBits = 16;

/// How a block goes into integers of some bits at the top of the integer type.
struct SScale {
    double fullScale;
    double lowest;
    double highest;
    double placed; ///< What moves a step of the format to the top of the integer.
};

SScale MakeScale(int bits, int integerBits) {
    const double fullScale = std::ldexp(1.0, bits - 1);
    return {fullScale, -fullScale, fullScale - 1, std::ldexp(1.0, integerBits - bits)};
}

/// One sample, as the vectors do several. Answers whether it was clipped.
template <typename Integer>
bool QuantiseOne(double sample, const SScale& scale, Integer& integer) {
    const double step = (sample * scale.fullScale + kHalfToEvenRounder) - kHalfToEvenRounder;
    const double kept = std::min(std::max(step, scale.lowest), scale.highest);
    integer = static_cast<Integer>(static_cast<int32_t>((kept == kept ? kept : 0.0) * scale.placed));
    return !(kept == step);
}

/// The vectors of four floats and of two doubles.
template <int Lanes>
struct SVector;
template <>
struct SVector<4> {
    using Type = __m128;
};
template <>
struct SVector<2> {
    using Type = __m128d;
};

/// `Lanes` samples at a time, in floats or doubles, with the count of those clipped kept in a vector too: a lane that
/// differs is all ones, which subtracting adds as one.
template <int Lanes>
class TQuantiser {
    using Vector = typename SVector<Lanes>::Type;

public:
    explicit TQuantiser(const SScale& scale)
        : m_rounder(Set(Lanes == 4 ? kFloatHalfToEvenRounder : kHalfToEvenRounder)), m_multiplier(Set(scale.fullScale)),
          m_lowest(Set(scale.lowest)), m_highest(Set(scale.highest)), m_placed(Set(scale.placed)),
          m_clipped(_mm_setzero_si128()) {}

    /// Samples, already in floats or doubles, into 32-bit integers: four, or two in the low half.
    __m128i Quantise(Vector samples) {
        // The vector types take the arithmetic operators as their instructions do, lane by lane and rounded alike.
        const Vector step = ((samples * m_multiplier) + m_rounder) - m_rounder;
        // With no number, max and min answer their second operand: the step itself, which is then counted and zeroed.
        const Vector kept = Minimum(m_highest, Maximum(m_lowest, step));
        m_clipped = CountDifferent(kept, step);
        return ToIntegers(And(kept, Ordered(kept)) * m_placed);
    }

    int64_t GetClipped() const {
        alignas(16) int64_t lanes[2];
        if constexpr (Lanes == 4) {
            alignas(16) int32_t quarters[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(quarters), m_clipped);
            return int64_t{quarters[0]} + quarters[1] + quarters[2] + quarters[3];
        }
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), m_clipped);
        return lanes[0] + lanes[1];
    }

private:
    static Vector Set(double value) {
        if constexpr (Lanes == 4)
            return _mm_set1_ps(static_cast<float>(value));
        else
            return _mm_set1_pd(value);
    }
    static Vector Minimum(Vector one, Vector other) {
        if constexpr (Lanes == 4)
            return _mm_min_ps(one, other);
        else
            return _mm_min_pd(one, other);
    }
    static Vector Maximum(Vector one, Vector other) {
        if constexpr (Lanes == 4)
            return _mm_max_ps(one, other);
        else
            return _mm_max_pd(one, other);
    }
    static Vector And(Vector one, Vector other) {
        if constexpr (Lanes == 4)
            return _mm_and_ps(one, other);
        else
            return _mm_and_pd(one, other);
    }
    static Vector Ordered(Vector values) {
        if constexpr (Lanes == 4)
            return _mm_cmpord_ps(values, values);
        else
            return _mm_cmpord_pd(values, values);
    }
    __m128i CountDifferent(Vector one, Vector other) const {
        if constexpr (Lanes == 4)
            return _mm_sub_epi32(m_clipped, _mm_castps_si128(_mm_cmpneq_ps(one, other)));
        else
            return _mm_sub_epi64(m_clipped, _mm_castpd_si128(_mm_cmpneq_pd(one, other)));
    }
    static __m128i ToIntegers(Vector values) {
        if constexpr (Lanes == 4)
            return _mm_cvttps_epi32(values);
        else
            return _mm_cvttpd_epi32(values);
    }

    Vector m_rounder;
    Vector m_multiplier;
    Vector m_lowest;
    Vector m_highest;
    Vector m_placed;
    __m128i m_clipped;
};

using CFloatQuantiser = TQuantiser<4>;
using CDoubleQuantiser = TQuantiser<2>;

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

/// As many samples as come in fours, in floats; answers how many were clipped, and moves `index` past them.
template <typename Integer>
int64_t QuantiseFloats(const float* samples, int64_t count, const SScale& scale, Integer* integers, int64_t& index) {
    CFloatQuantiser quantiser(scale);
    for (; index + 4 <= count; index += 4)
        StoreQuad(quantiser.Quantise(_mm_loadu_ps(samples + index)), integers + index);
    return quantiser.GetClipped();
}

/// As many samples as come in pairs, in doubles.
template <typename Sample, typename Integer>
int64_t QuantiseDoubles(const Sample* samples, int64_t count, const SScale& scale, Integer* integers, int64_t& index) {
    CDoubleQuantiser quantiser(scale);
    for (; index + 2 <= count; index += 2)
        StorePair(quantiser.Quantise(LoadPair(samples + index)), integers + index);
    return quantiser.GetClipped();
}

/// The stereo frames eight at a time, on processors with vectors of eight floats: the operations of `CFloatQuantiser`,
/// lane by lane in the same order, so that every sample and the count come out as they do four at a time.
class CWideStereoQuantiser {
public:
    [[gnu::target("avx2")]] explicit CWideStereoQuantiser(const SScale& scale)
        : m_rounder(_mm256_set1_ps(kFloatHalfToEvenRounder)),
          m_multiplier(_mm256_set1_ps(static_cast<float>(scale.fullScale))),
          m_lowest(_mm256_set1_ps(static_cast<float>(scale.lowest))),
          m_highest(_mm256_set1_ps(static_cast<float>(scale.highest))),
          m_placed(_mm256_set1_ps(static_cast<float>(scale.placed))), m_clipped(_mm256_setzero_si256()) {}

    /// As many frames as come in eights; answers how many were clipped, and moves `frame` past them.
    [[gnu::target("avx2")]] int64_t Run(const float* left, const float* right, int64_t count, int16_t* frames,
                                        int64_t& frame) {
        // A copy of its own, which no store into the frames can touch, stays in registers.
        CWideStereoQuantiser vectors = *this;
        for (; frame + 8 <= count; frame += 8) {
            const __m256i lefts = vectors.Quantise(_mm256_loadu_ps(left + frame));
            const __m256i rights = vectors.Quantise(_mm256_loadu_ps(right + frame));
            // Each half of the vectors holds four frames, which the packing and the interleaving keep in place.
            const __m256i pairs =
                _mm256_unpacklo_epi16(_mm256_packs_epi32(lefts, lefts), _mm256_packs_epi32(rights, rights));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(frames + 2 * frame), pairs);
        }
        alignas(32) int32_t lanes[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(lanes), vectors.m_clipped);
        int64_t clipped = 0;
        for (const int32_t lane : lanes)
            clipped += lane;
        return clipped;
    }

private:
    [[gnu::target("avx2")]] __m256i Quantise(__m256 samples) {
        const __m256 step = ((samples * m_multiplier) + m_rounder) - m_rounder;
        const __m256 kept = _mm256_min_ps(m_highest, _mm256_max_ps(m_lowest, step));
        m_clipped = _mm256_sub_epi32(m_clipped, _mm256_castps_si256(_mm256_cmp_ps(kept, step, _CMP_NEQ_UQ)));
        return _mm256_cvttps_epi32(_mm256_and_ps(kept, _mm256_cmp_ps(kept, kept, _CMP_ORD_Q)) * m_placed);
    }

    __m256 m_rounder;
    __m256 m_multiplier;
    __m256 m_lowest;
    __m256 m_highest;
    __m256 m_placed;
    __m256i m_clipped;
};

} // namespace

int64_t QuantiseStereo(const float* left, const float* right, int64_t count, int bits, int16_t* frames) {
    if (bits > kWidestFloatBits)
        throw std::invalid_argument("a float does not hold every step of that many bits");
    const SScale scale = MakeScale(bits, 16);
    int64_t frame = 0;
    int64_t clipped = Platform::GetChosenInstructionSet() == Platform::EInstructionSet::kAvx2
                          ? CWideStereoQuantiser(scale).Run(left, right, count, frames, frame)
                          : 0;
    CFloatQuantiser quantiser(scale);
    for (; frame + 4 <= count; frame += 4) {
        const __m128i lefts = quantiser.Quantise(_mm_loadu_ps(left + frame));
        const __m128i rights = quantiser.Quantise(_mm_loadu_ps(right + frame));
        const __m128i pairs = _mm_unpacklo_epi16(_mm_packs_epi32(lefts, lefts), _mm_packs_epi32(rights, rights));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(frames + 2 * frame), pairs);
    }
    clipped += quantiser.GetClipped();
    for (; frame < count; ++frame) {
        clipped += QuantiseOne(left[frame], scale, frames[2 * frame]);
        clipped += QuantiseOne(right[frame], scale, frames[2 * frame + 1]);
    }
    return clipped;
}

template <typename Sample, typename Integer>
int64_t Quantise(const Sample* samples, int64_t count, int bits, Integer* integers) {
    const SScale scale = MakeScale(bits, static_cast<int>(8 * sizeof(Integer)));
    int64_t clipped = 0;
    int64_t index = 0;
    if constexpr (std::is_same_v<Sample, float>) {
        if (bits <= kWidestFloatBits)
            clipped += QuantiseFloats(samples, count, scale, integers, index);
    }
    clipped += QuantiseDoubles(samples, count, scale, integers, index);
    for (; index < count; ++index)
        clipped += QuantiseOne(static_cast<double>(samples[index]), scale, integers[index]);
    return clipped;
}

template int64_t Quantise(const float*, int64_t, int, int16_t*);
template int64_t Quantise(const float*, int64_t, int, int32_t*);
template int64_t Quantise(const double*, int64_t, int, int16_t*);
template int64_t Quantise(const double*, int64_t, int, int32_t*);

} // namespace Quarx::HostApp
