#pragma once

#include <cstddef>
#include <cstdint>

/// What the drawing of pictures and texts that come from outside may take. A picture past a bound is left out with a
/// message built from the constant; a text or a buffer past one is drawn in part or straight, never refused.
namespace Quarx::Graphics {
inline namespace GraphicsBounds {
inline constexpr std::int64_t kMaxImagePixels = std::int64_t{4096} * 4096; ///< one picture from a file, by its header
inline constexpr std::size_t kMaxDrawnTextLength = 64 << 10; ///< bytes of a label's text that are shaped and drawn
inline constexpr std::int64_t kMaxBufferedPixels = kMaxImagePixels; ///< one picture from a file, by its header: 64 MiB
inline constexpr int kMaxClipCuts = 8; ///< cuts of a segment by a clip: rounding may bounce an end at a corner
} // namespace GraphicsBounds
} // namespace Quarx::Graphics
