#include "host-app/session/MpegHeader.h"

#include <algorithm>
#include <array>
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
constexpr std::string_view kCountingHeaders[] = {"Xing", "Info", "VBRI"};

bool IsFrameSync(const uint8_t* bytes) {
    return bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0;
}

} // namespace

bool StartsWithMpegFrame(const ReadBytes& read) {
    std::array<uint8_t, 2> bytes = {};
    return read(bytes.data(), std::ssize(bytes)) == std::ssize(bytes) && IsFrameSync(bytes.data());
}

bool IsMpegLengthGuessed(const ReadBytes& read, const SkipBytes& skip) {
    std::array<uint8_t, kFramePeekBytes> bytes = {};
    int64_t have = read(bytes.data(), kTagHeaderBytes);
    if (have == kTagHeaderBytes && std::string_view(reinterpret_cast<const char*>(bytes.data()), 3) == "ID3") {
        int64_t size = 0;
        for (int index = 6; index < kTagHeaderBytes; ++index)
            size = size << 7 | (bytes[index] & 0x7F);
        if ((bytes[5] & kTagFooterFlag) != 0)
            size += kTagHeaderBytes;
        if (!skip(size))
            return false;
        have = 0;
    }
    have += std::max<int64_t>(read(bytes.data() + have, kFramePeekBytes - have), 0);
    const std::string_view peeked(reinterpret_cast<const char*>(bytes.data()), static_cast<size_t>(have));
    for (size_t place = 0; place + kCountingHeaderReach <= peeked.size(); ++place) {
        if (!IsFrameSync(bytes.data() + place))
            continue;
        const std::string_view frame = peeked.substr(place, kCountingHeaderReach);
        return std::ranges::none_of(kCountingHeaders,
                                    [&](std::string_view name) { return frame.find(name) != std::string_view::npos; });
    }
    return false;
}

} // namespace Quarx::HostApp
