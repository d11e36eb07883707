#pragma once

#include <string>

namespace Quarx::HostApp {

/// The kind of sample that an audio file holds, which an output keeps. Encodings that pack samples (µ-law, ADPCM,
/// lossless and lossy codecs) count as the samples that they decode to.
enum class ESampleFormat { kInteger8, kInteger16, kInteger24, kInteger32, kFloat, kDouble };

/// From the encoding of a libsndfile format.
ESampleFormat FindSampleFormat(int format);

/// Whether a 32-bit float holds every sample of the format exactly.
bool FitsInFloat(ESampleFormat format);

/// Bits in a sample of an integer format; 0 for the others.
int GetIntegerBits(ESampleFormat format);

/// As the messages name it: "16-bit integer", "32-bit float".
std::string DescribeSampleFormat(ESampleFormat format);

} // namespace Quarx::HostApp
