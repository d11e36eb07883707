/*
 * Sorts libsndfile's encodings into a few kinds of sample, from which the other functions answer
 * width, fit in a float and wording.
 */
#include "host-app/session/SampleFormat.h"

#include <sndfile.h>

namespace Quarx::HostApp {

ESampleFormat FindSampleFormat(int format) {
    // The mask drops the container and byte order, so the same encoding gives the same kind in
    // whichever file type it lies.
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_DPCM_8:
        return ESampleFormat::kInteger8;
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_DWVW_24:
    // 20-bit samples go to the next wider kind, which loses none of their bits.
    case SF_FORMAT_ALAC_20:
    case SF_FORMAT_ALAC_24:
        return ESampleFormat::kInteger24;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_DWVW_N:
    case SF_FORMAT_ALAC_32:
        return ESampleFormat::kInteger32;
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_VORBIS:
    case SF_FORMAT_OPUS:
    case SF_FORMAT_MPEG_LAYER_I:
    case SF_FORMAT_MPEG_LAYER_II:
    case SF_FORMAT_MPEG_LAYER_III:
        return ESampleFormat::kFloat;
    case SF_FORMAT_DOUBLE:
        return ESampleFormat::kDouble;
    default:
        // 16-bit samples, and the telephone and ADPCM encodings, which decode to them.
        return ESampleFormat::kInteger16;
    }
}

bool FitsInFloat(ESampleFormat format) {
    // A float has 24 significant bits: enough for 24-bit integers, but 2^24 + 1, which 32 bits
    // hold, would be rounded.
    return format != ESampleFormat::kInteger32 && format != ESampleFormat::kDouble;
}

int GetIntegerBits(ESampleFormat format) {
    switch (format) {
    case ESampleFormat::kInteger8:
        return 8;
    case ESampleFormat::kInteger16:
        return 16;
    case ESampleFormat::kInteger24:
        return 24;
    case ESampleFormat::kInteger32:
        return 32;
    default:
        return 0;
    }
}

std::string DescribeSampleFormat(ESampleFormat format) {
    // The 0 given for both floating-point kinds fails this test and leads to the names below.
    if (const int bits = GetIntegerBits(format))
        return std::to_string(bits) + "-bit integer";
    return format == ESampleFormat::kFloat ? "32-bit float" : "64-bit float";
}

} // namespace Quarx::HostApp
