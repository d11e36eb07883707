/*
 * Writes small files whose headers claim huge pictures, loads them through IMAGE elements and
 * looks in the report for the reason each was left out. ClaimSize builds a PNG or BMP header
 * around the claimed size and follows it with zeros, so a test of 400 million pixels needs only a
 * few kilobytes. One table of cases covers both limits: that of a single picture and that of all
 * pictures together.
 */
#include "tests/SkinEngine/ui/SkinTest.h"

namespace Quarx::Testing {
namespace {

using SkinPictures = CSkinTest;

std::string BigEndian(uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

std::string LittleEndian(uint32_t value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

/// A picture file whose header claims the size, followed by a few kilobytes that hold no pixels.
std::string ClaimSize(bool png, uint32_t width, uint32_t height) {
    std::string header;
    if (png) {
        // The length 16 is given because the literal holds zero bytes, at which a plain conversion
        // would stop: 8 bytes of signature, 4 of chunk length and 4 of IHDR.
        header = std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16) + BigEndian(width) + BigEndian(height) +
                 std::string("\x08\x06\0\0\0", 5) + BigEndian(0);
    } else {
        constexpr uint32_t kPixelsOffset = 54;
        header = "BM" + LittleEndian(kPixelsOffset + 4096) + LittleEndian(0) + LittleEndian(kPixelsOffset) +
                 LittleEndian(40) + LittleEndian(width) + LittleEndian(height) + std::string("\x01\0\x18\0", 4) +
                 std::string(24, '\0');
    }
    return header + std::string(4096, '\0');
}

TEST_F(SkinPictures, APictureTooLargeAloneOrWithTheOthersIsLeftOutBeforeItIsDecoded) {
    // The width of wide.png does not fit a signed 32-bit integer, and the report gives it as
    // 2147483647.
    const struct {
        const char* name;
        uint32_t width, height;
        const char* told;
    } cases[] = {
        {"huge.png", 20'000, 20'000,
         "/huge.png': a picture of 20000 by 20000 pixels is more than the 16777216 pixels that a picture may have"},
        {"huge.bmp", 20'000, 20'000,
         "/huge.bmp': a picture of 20000 by 20000 pixels is more than the 16777216 pixels that a picture may have"},
        {"wide.png", 4'000'000'000u, 1, "/wide.png': a picture of 2147483647 by 1 pixels is more than"},
        {"fifth.png", 4096, 4096,
         "/fifth.png': a picture of 4096 by 4096 pixels takes the skin's pictures beyond the 67108864 pixels that "
         "they may have together: it is left out"},
    };
    // Each claims 4096 * 4096 = 16777216 pixels, just what one picture may have, and the four make
    // 67108864, just what all may have. So fifth.png fails for the sum and not for its own size.
    for (const char* name : {"1.png", "2.png", "3.png", "4.png"})
        WriteFile(GetFolder().Path(name), ClaimSize(true, 4096, 4096));
    for (const auto& [name, width, height, told] : cases) {
        WriteFile(GetFolder().Path(name), ClaimSize(std::string_view(name).ends_with(".png"), width, height));
        std::string elements;
        for (const char* each : {"1.png", "2.png", "3.png", "4.png", "r.png", name})
            elements += std::string(R"(<IMAGE image=")") + each + R"("/>)";
        Load(elements);
        EXPECT_TRUE(Reports(told)) << name << ": " << GetReport();
    }
}

} // namespace
} // namespace Quarx::Testing
