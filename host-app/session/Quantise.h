#pragma once

#include <cstdint>

namespace Quarx::HostApp {

/// [any] Puts each sample, a fraction of full scale, into an integer of `bits` bits (8 to 32), at the top of `Integer`:
/// rounded half to even to the format's own steps, as `nearbyint` does in the default mode, so that a sample that came
/// from such a file goes back as it was; clipped to its range, and no number as 0. Answers how many samples were
/// clipped. Runs several samples at a time, with the result of one at a time.
template <typename Sample, typename Integer>
int64_t Quantise(const Sample* samples, int64_t count, int bits, Integer* integers);

/// The same for the two channels of stereo samples into frames of 16 bits, for formats of at most 16 bits.
int64_t QuantiseStereo(const float* left, const float* right, int64_t count, int bits, int16_t* frames);

extern template int64_t Quantise(const float*, int64_t, int, int16_t*);
extern template int64_t Quantise(const float*, int64_t, int, int32_t*);
extern template int64_t Quantise(const double*, int64_t, int, int16_t*);
extern template int64_t Quantise(const double*, int64_t, int, int32_t*);

} // namespace Quarx::HostApp
