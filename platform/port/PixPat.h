#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace Quarx::Platform::Port {

/// A tile of colours that repeats from the local origin.
struct SPixPat {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; ///< 0xFFRRGGBB, top row first.
};

using PixPatRef = std::shared_ptr<const SPixPat>;

/// The 'ppat' resource of the current resource file: a byte of width, a byte of height, then a byte each of red,
/// green and blue for every pixel. Null when it is missing or malformed.
PixPatRef GetPixPat(int16_t id);

/// A picture ('PICT') or an icon ('ICON') of the current resource file, in the form of a pattern.
PixPatRef GetPicture(int16_t id);
PixPatRef GetIcon(int16_t id);

} // namespace Quarx::Platform::Port
