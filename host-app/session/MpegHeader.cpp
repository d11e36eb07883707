#include "host-app/session/MpegHeader.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Quarx::HostApp {
namespace {

/// An ID3v2 tag's header: "ID3", its version, its flags and its size in four bytes of seven bits.
constexpr int64_t kTagHeaderBytes = 10;
constexpr uint8_t kTagFooterFlag = 0x10;
/// Where the first frame is looked for after the tag: encoders put it at once, or after a little padding.
constexpr int64_t kFramePeekBytes = 2048;
/// A frame's header and side information before a counting header, which lies 13 to 36 bytes in.
constexpr size_t kCountingHeaderReach = 48;
constexpr std::string_view kVbriHeader = "VBRI";
constexpr std::string_view kCountingHeaders[] = {"Xing", "Info", kVbriHeader};
constexpr uint32_t kXingFramesFlag = 0x01;
constexpr size_t kVbriFramesPlace = 14;

bool IsFrameSync(const uint8_t* bytes) {
    return bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

} // namespace

bool StartsWithMpegFrame(const ReadBytes& read) {
    std::array<uint8_t, 2> bytes = {};
    return read(bytes.data(), std::ssize(bytes)) == std::ssize(bytes) && IsFrameSync(bytes.data());
}

namespace {

/// The first frame after any ID3v2 tag, as far as `kFramePeekBytes` hold it; nothing where none starts there.
std::optional<std::string> PeekFirstFrame(const ReadBytes& read, const SkipBytes& skip) {
    std::array<uint8_t, kFramePeekBytes> bytes = {};
    int64_t have = read(bytes.data(), kTagHeaderBytes);
    if (have == kTagHeaderBytes && std::string_view(reinterpret_cast<const char*>(bytes.data()), 3) == "ID3") {
        int64_t size = 0;
        for (int index = 6; index < kTagHeaderBytes; ++index)
            size = size << 7 | (bytes[index] & 0x7F);
        if ((bytes[5] & kTagFooterFlag) != 0)
            size += kTagHeaderBytes;
        if (!skip(size))
            return std::nullopt;
        have = 0;
    }
    have += std::max<int64_t>(read(bytes.data() + have, kFramePeekBytes - have), 0);
    const std::string_view peeked(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(have));
    for (size_t place = 0; place + kCountingHeaderReach <= peeked.size(); ++place) {
        if (IsFrameSync(bytes.data() + place))
            return std::string(peeked.substr(place));
    }
    return std::nullopt;
}

uint32_t ReadBigWord(std::string_view bytes, size_t place) {
    uint32_t word = 0;
    for (size_t byte = place; byte < place + 4 && byte < bytes.size(); ++byte)
        word = word << 8 | static_cast<uint8_t>(bytes[byte]);
    return word;
}

} // namespace

bool IsMpegLengthGuessed(const ReadBytes& read, const SkipBytes& skip) {
    const std::optional<std::string> frame = PeekFirstFrame(read, skip);
    if (!frame)
        return false;
    const std::string_view start = std::string_view(*frame).substr(0, kCountingHeaderReach);
    return std::ranges::none_of(kCountingHeaders,
                                [&](std::string_view name) { return start.find(name) != std::string_view::npos; });
}

int64_t CountMpegFrames(const ReadBytes& read, const SkipBytes& skip) {
    const std::optional<std::string> frame = PeekFirstFrame(read, skip);
    if (!frame)
        return -1;
    const std::string_view start = std::string_view(*frame).substr(0, kCountingHeaderReach);
    for (const std::string_view name : kCountingHeaders) {
        const size_t place = start.find(name);
        if (place == std::string_view::npos)
            continue;
        // Xing's and Info's flags say whether the count follows them; VBRI's comes after its version, delay,
        // quality and bytes.
        if (name == kVbriHeader)
            return frame->size() >= place + kVbriFramesPlace + 4 ? ReadBigWord(*frame, place + kVbriFramesPlace) : -1;
        const bool counts = (ReadBigWord(*frame, place + 4) & kXingFramesFlag) != 0;
        return counts && frame->size() >= place + 12 ? ReadBigWord(*frame, place + 8) : -1;
    }
    return -1;
}

} // namespace Quarx::HostApp
