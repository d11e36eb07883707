#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace Quarx::HostApp {

/// Where a native FLAC frame's header gives its place in the stream: the count of frames before it, where every block
/// is as long, or else of samples a channel. A decoder that misses frames counts on from the number that it meets, so
/// a stream that lost some is numbered anew, frame by frame, as though it never had them.
struct SFlacFrameNumber {
    uint64_t number = 0;
    /// Whether the number counts samples rather than frames.
    bool countsSamples = false;
    /// Samples a channel of the frame.
    int64_t blockFrames = 0;
    /// Where the number starts in the frame, and its bytes.
    size_t place = 0;
    size_t bytes = 0;
    /// Where the sum of the header is, its last byte.
    size_t sumPlace = 0;

    /// [any] Of a frame, or nothing where its header is not one.
    static std::optional<SFlacFrameNumber> Read(std::span<const uint8_t> frame);

    /// [any] The number that the frame after this one has.
    uint64_t GetNext() const { return countsSamples ? number + static_cast<uint64_t>(blockFrames) : number + 1; }

    /// [any] The frame, with `next` in place of its number and the sums of its header and of itself made anew; or
    /// nothing where its own sum is wrong.
    std::vector<uint8_t> Renumber(std::span<const uint8_t> frame, uint64_t next) const;
};

} // namespace Quarx::HostApp
