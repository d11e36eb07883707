#pragma once

#include <cstddef>
#include <cstdint>

/// What the drawing of pictures and texts that come from outside may take.
namespace Quarx::Graphics {

inline constexpr std::int64_t kMaxImagePixels = 4096 * 4096; ///< pixels of one picture from a file, by its header
inline constexpr std::size_t kMaxDrawnTextLength = 64 << 10; ///< bytes of a label's text that are shaped and drawn
inline constexpr std::int64_t kMaxBufferedPixels =
    4096 * 4096; ///< pixels of a widget's own buffer, kept or drawn through

} // namespace Quarx::Graphics
