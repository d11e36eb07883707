/*
 * Turns resources of three types into tiles through one reader, as they share one byte layout. A
 * tile is built afresh on each call and handed out as shared and constant.
 */
#include "platform/port/PixPat.h"

#include "platform/port/Resources.h"

namespace Quarx::Platform::Port {

namespace {

PixPatRef ReadTile(FourCharCode type, int16_t id) {
    constexpr size_t kHeaderSize = 2;
    constexpr size_t kPixelSize = 3;
    constexpr uint32_t kOpaque = 0xFF000000;

    const std::vector<uint8_t> bytes = ReadResource(type, id).value_or(std::vector<uint8_t>());
    // The first test makes sure that both size bytes exist. A tile of 2 by 3 must have 2 + 3 * 6 =
    // 20 bytes.
    if (bytes.size() <= kHeaderSize || bytes.size() != kHeaderSize + kPixelSize * bytes[0] * bytes[1])
        return nullptr;

    auto pattern = std::make_shared<SPixPat>(SPixPat{bytes[0], bytes[1], {}});
    for (size_t at = kHeaderSize; at < bytes.size(); at += kPixelSize)
        pattern->pixels.push_back(kOpaque | bytes[at] << 16 | bytes[at + 1] << 8 | bytes[at + 2]);
    return pattern;
}

} // namespace

PixPatRef GetPixPat(int16_t id) {
    return ReadTile(MakeCode("ppat"), id);
}

PixPatRef GetPicture(int16_t id) {
    return ReadTile(MakeCode("PICT"), id);
}

PixPatRef GetIcon(int16_t id) {
    return ReadTile(MakeCode("ICON"), id);
}

} // namespace Quarx::Platform::Port
