#include "host-app/session/FlacFrameNumber.h"

#include <array>

namespace Quarx::HostApp {
namespace {

/// The header: its sync code and the kind of number, the codes of the block's length and of the rate, then the
/// channels and the sample's size, before the number.
constexpr uint8_t kSyncByte = 0xFF;
constexpr uint8_t kSyncMask = 0xFE;
constexpr uint8_t kSyncSecondByte = 0xF8;
constexpr uint8_t kCountsSamplesFlag = 0x01;
constexpr size_t kNumberPlace = 4;
/// The sums: of the header, in a byte after it, and of the whole frame, in its last two bytes.
constexpr size_t kFrameSumBytes = 2;
constexpr uint8_t kHeaderSumPolynomial = 0x07;
constexpr uint16_t kFrameSumPolynomial = 0x8005;

/// The number is written as the longest character of UTF-8 allows, up to seven bytes for 36 bits.
constexpr size_t kLongestNumberBytes = 7;
constexpr uint8_t kFollowingMark = 0x80;
constexpr uint8_t kFollowingMask = 0xC0;
constexpr int kBitsOfFollowing = 6;

/// The block's length, by its code: a table, or in a byte or two after the number.
constexpr int kLengthInByte = 6;
constexpr int kLengthInWord = 7;
constexpr int kRateInByte = 12;
constexpr int kLastRateInWord = 14;

/// The cyclic sum of the bytes that FLAC writes, as wide as `Sum`: the highest bit first, from nothing, by the
/// polynomial without its top bit. The header's is 8 bits wide, the frame's 16.
template <typename Sum>
Sum SumBytes(std::span<const uint8_t> bytes, Sum polynomial) {
    constexpr int kWidth = 8 * static_cast<int>(sizeof(Sum));
    constexpr unsigned kTopBit = 1u << (kWidth - 1);
    Sum sum = 0;
    for (const uint8_t byte : bytes) {
        sum ^= static_cast<Sum>(byte << (kWidth - 8));
        for (int bit = 0; bit < 8; ++bit)
            sum = static_cast<Sum>((sum & kTopBit) != 0 ? (sum << 1) ^ polynomial : sum << 1);
    }
    return sum;
}

/// The bytes of the number's first byte and of those after it, by the marks of its first.
size_t CountNumberBytes(uint8_t first) {
    size_t ones = 0;
    while (ones < 8 && (first & (0x80 >> ones)) != 0)
        ++ones;
    if (ones == 0)
        return 1;
    return ones == 1 || ones > kLongestNumberBytes ? 0 : ones;
}

std::vector<uint8_t> WriteNumber(uint64_t number) {
    if (number < kFollowingMark)
        return {static_cast<uint8_t>(number)};
    size_t bytes = 2;
    // A first byte of `bytes` marks has 7 - bytes bits of the number; each following byte has six.
    while (bytes < kLongestNumberBytes && number >> (kBitsOfFollowing * (bytes - 1) + (7 - bytes)) != 0)
        ++bytes;
    std::vector<uint8_t> written(bytes);
    for (size_t byte = bytes - 1; byte > 0; --byte, number >>= kBitsOfFollowing)
        written[byte] = static_cast<uint8_t>(kFollowingMark | (number & 0x3F));
    written[0] = static_cast<uint8_t>((0xFF00 >> bytes) | number);
    return written;
}

} // namespace

std::optional<SFlacFrameNumber> SFlacFrameNumber::Read(std::span<const uint8_t> frame) {
    if (frame.size() < kNumberPlace + 1 || frame[0] != kSyncByte || (frame[1] & kSyncMask) != kSyncSecondByte)
        return std::nullopt;
    SFlacFrameNumber read;
    read.countsSamples = (frame[1] & kCountsSamplesFlag) != 0;
    read.place = kNumberPlace;
    read.bytes = CountNumberBytes(frame[kNumberPlace]);
    const int lengthCode = frame[2] >> 4;
    const int rateCode = frame[2] & 0x0F;
    const size_t extraLength = lengthCode == kLengthInByte ? 1 : lengthCode == kLengthInWord ? 2 : 0;
    const size_t extraRate = rateCode == kRateInByte                                 ? 1
                             : rateCode > kRateInByte && rateCode <= kLastRateInWord ? 2
                                                                                     : 0;
    const size_t after = read.place + read.bytes;
    read.sumPlace = after + extraLength + extraRate;
    if (read.bytes == 0 || lengthCode == 0 || frame.size() < read.sumPlace + 1 + kFrameSumBytes)
        return std::nullopt;
    read.number = frame[kNumberPlace] & (read.bytes == 1 ? 0x7F : 0x7F >> read.bytes);
    for (size_t byte = 1; byte < read.bytes; ++byte) {
        if ((frame[kNumberPlace + byte] & kFollowingMask) != kFollowingMark)
            return std::nullopt;
        read.number = read.number << kBitsOfFollowing | (frame[kNumberPlace + byte] & 0x3F);
    }
    if (lengthCode == 1)
        read.blockFrames = 192;
    else if (lengthCode < kLengthInByte)
        read.blockFrames = int64_t{576} << (lengthCode - 2);
    else if (lengthCode == kLengthInByte)
        read.blockFrames = frame[after] + 1;
    else if (lengthCode == kLengthInWord)
        read.blockFrames = (frame[after] << 8 | frame[after + 1]) + 1;
    else
        read.blockFrames = int64_t{256} << (lengthCode - 8);
    if (SumBytes(frame.first(read.sumPlace), kHeaderSumPolynomial) != frame[read.sumPlace])
        return std::nullopt;
    return read;
}

std::vector<uint8_t> SFlacFrameNumber::Renumber(std::span<const uint8_t> frame, uint64_t next) const {
    // A frame that its sum does not vouch for keeps its own, for its decoder to refuse.
    const std::span<const uint8_t> summed = frame.first(frame.size() - kFrameSumBytes);
    const uint16_t sum = SumBytes(summed, kFrameSumPolynomial);
    if (frame[summed.size()] != sum >> 8 || frame[summed.size() + 1] != (sum & 0xFF))
        return {};
    std::vector<uint8_t> renumbered(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(place));
    const std::vector<uint8_t> number = WriteNumber(next);
    renumbered.insert(renumbered.end(), number.begin(), number.end());
    renumbered.insert(renumbered.end(), frame.begin() + static_cast<std::ptrdiff_t>(place + bytes),
                      frame.begin() + static_cast<std::ptrdiff_t>(sumPlace));
    renumbered.push_back(SumBytes<uint8_t>(renumbered, kHeaderSumPolynomial));
    renumbered.insert(renumbered.end(), frame.begin() + static_cast<std::ptrdiff_t>(sumPlace + 1), summed.end());
    const uint16_t newSum = SumBytes<uint16_t>(renumbered, kFrameSumPolynomial);
    renumbered.push_back(static_cast<uint8_t>(newSum >> 8));
    renumbered.push_back(static_cast<uint8_t>(newSum));
    return renumbered;
}

} // namespace Quarx::HostApp
