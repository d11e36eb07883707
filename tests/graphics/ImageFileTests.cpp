/*
 * Writes image files into a temporary folder, loads them and compares the pixels as premultiplied
 * 32-bit words with alpha in the top byte. Names that end in the PNG extension go to a reader of
 * their own and other names to the system's decoder, so many tests use both. Loading directly
 * reads the file each time, while the cache remembers images, masks and failures by path until a
 * purge. The helpers that write raw files exist for formats and sizes that the plain sketch writer
 * does not cover.
 */
#include "graphics/Simple2DRegion.h"
#include "graphics/drawers/ImageGraphics.h"
#include "graphics/images/ImageLoading.h"
#include "graphics/images/ImageMasks.h"
#include "graphics/resources/ResourcesManager.h"
#include "tests/support/graphics/Pictures.h"
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>
#include <png.h>

namespace Quarx::Graphics {
namespace {

using namespace Core;
using namespace Testing;

using ImagePtr = std::unique_ptr<ISharedImage>;
using BitmapPtr = std::unique_ptr<ISharedBitmap>;

Pixels Render(const IImage& image) {
    CDIBBitmap bitmap(image.GetSize(), 32);
    DrawImageToBitmap(image, bitmap, {});
    return ReadPixels(bitmap);
}

// The row holds the bytes as the file stores them, packed for the depth. There is one row at most,
// so a size higher than one row must come with an empty one.
struct SPNGFile {
    int colorType;
    int depth;
    std::vector<uint8_t> row;
    bool keyed = false;
    int interlace = PNG_INTERLACE_NONE;
    C2DSize size{2, 1};
};

/// The palette is red, blue; the key makes red transparent. A file without a row stops after its header.
void WriteRawPNG(const std::string& path, SPNGFile file) {
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, stream);
    png_set_IHDR(png, info, file.size.width, file.size.height, file.depth, file.colorType, file.interlace, 0, 0);
    const png_color palette[] = {{255, 0, 0}, {0, 0, 255}};
    if (file.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette, 2);
    // libpng takes the alpha list for palette images and the colour for the others, so both are
    // passed. The list has one entry, which leaves palette colour 1 opaque.
    const png_byte transparent = 0;
    const png_color_16 key{0, 255, 0, 0, 0};
    if (file.keyed)
        png_set_tRNS(png, info, &transparent, 1, &key);
    png_write_info(png, info);
    if (png_bytep row = file.row.data()) {
        png_write_image(png, &row);
        png_write_end(png, info);
    } else {
        // A reader takes in the header up to the first IDAT chunk, so an empty one lets it learn
        // the size. png_write_end would fail without image data.
        png_write_chunk(png, reinterpret_cast<png_const_bytep>("IDAT"), nullptr, 0);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(stream);
}

// Load goes past the cache, while Get and GetMasked use one that belongs to the test, so no entry
// carries over between tests. Each of the three overwrites hasAlpha, which therefore describes the
// latest call.
class ImageFiles : public testing::Test {
protected:
    std::string Save(const char* name, const Sketch& sketch) {
        WritePNG(folder.Path(name), sketch);
        return folder.Path(name);
    }

    ImagePtr Load(const std::string& path) {
        return ImagePtr(CGraphicResourcesManager::LoadSharedImage(path.c_str(), &hasAlpha));
    }
    ImagePtr Get(const std::string& path) { return ImagePtr(cache.GetImage(path.c_str(), &hasAlpha)); }
    ImagePtr GetMasked(const std::string& path, const std::string& mask) {
        return ImagePtr(cache.GetMaskedImage(path.c_str(), mask.c_str(), &hasAlpha));
    }

    CTemporaryFolder folder;
    CGraphicResourcesManager cache;
    bool hasAlpha = false;
};

// Colours are multiplied by alpha: 200, 100 and 50 at alpha 128 become 100, 50 and 25, or
// 0x80643219. Samples of 16 bits lose their low byte, so 1, 255 gives 1 and is not rounded up to
// 2. The flag tells whether a pixel is really translucent: an alpha channel full of 255 reports
// false, a single 254 true.
TEST_F(ImageFiles, EveryKindOfPNGBecomesPremultipliedWords) {
    const struct {
        SPNGFile file;
        Pixels pixels;
        bool translucent;
    } cases[] = {
        {{PNG_COLOR_TYPE_GRAY, 1, {0x80}}, {kWhite, kBlack}, false},
        {{PNG_COLOR_TYPE_GRAY_ALPHA, 8, {100, 255, 255, 254}}, {0xFF646464, 0xFEFEFEFE}, true},
        {{PNG_COLOR_TYPE_PALETTE, 4, {0x01}}, {kRed, kBlue}, false},
        {{PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, true}, {kClear, kBlue}, true},
        {{PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 255, 0}, true}, {kClear, kGreen}, true},
        {{PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 0, 255, 0}, false, PNG_INTERLACE_ADAM7}, {kRed, kGreen}, false},
        {{PNG_COLOR_TYPE_RGB, 16, {1, 255, 2, 255, 3, 255, 0, 0, 0, 0, 0, 0}}, {0xFF010203, kBlack}, false},
        {{PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 128, 0, 0, 0, 255}}, {0x80643219, kBlack}, true},
        {{PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 255, 0, 0, 0, 255}}, {0xFF010203, kBlack}, false},
    };
    for (const auto& [file, pixels, translucent] : cases) {
        WriteRawPNG(folder.Path("image.PNG"), file);
        const ImagePtr image = Load(folder.Path("image.PNG"));
        ASSERT_TRUE(image);
        EXPECT_EQ(Render(*image), pixels);
        EXPECT_EQ(hasAlpha, translucent) << "colour type " << file.colorType << ", depth " << file.depth;
        EXPECT_EQ(image->GetNativeImage()->IsOpaque(), !translucent) << "colour type " << file.colorType;
    }
}

// The last extension decides, so this PNG under another name reaches the system's decoder. There
// the flag is true for any alpha channel, even when each pixel is opaque as here.
TEST_F(ImageFiles, OtherNamesGoToTheSystemWhoseFlagMeansAnAlphaChannel) {
    const ImagePtr opaque = Load(Save("image.png.tif", {"RG", "BW"}));
    EXPECT_EQ(Render(*opaque), (Pixels{kRed, kGreen, kBlue, kWhite}));
    EXPECT_TRUE(hasAlpha);
    EXPECT_FALSE(opaque->GetNativeImage()->IsOpaque());

    WriteRawPNG(folder.Path("plain"), {PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6}});
    const ImagePtr plain = Load(folder.Path("plain"));
    EXPECT_EQ(Render(*plain), (Pixels{0xFF010203, 0xFF040506}));
    EXPECT_EQ(plain->GetBitsPerPixel(), 32);
    EXPECT_FALSE(hasAlpha);
    EXPECT_TRUE(plain->GetNativeImage()->IsOpaque());
}

TEST_F(ImageFiles, TruncatedHugeAndForeignFilesFailToLoad) {
    const std::string whole = ReadFile(Save("whole.png", {"RGBW", "WK.R", "GGBR"}));
    // The first cut ends inside the header chunk, after the signature and the width. The second
    // removes the closing chunk of 12 bytes and 12 bytes before it, so that the image data is
    // incomplete.
    std::vector<std::string> contents = {"", "not a picture", whole.substr(0, 20), whole.substr(0, whole.size() - 24)};
    for (const C2DSize size : {C2DSize(32000, 32000), C2DSize(1000000, 1000000)}) {
        WriteRawPNG(folder.Path("huge"), {PNG_COLOR_TYPE_RGBA, 8, {}, false, PNG_INTERLACE_NONE, size});
        contents.push_back(ReadFile(folder.Path("huge")));
    }
    for (const char* name : {"bad.png", "bad.img"}) {
        for (const std::string& content : contents) {
            // Set beforehand to prove that a failed load resets the flag.
            hasAlpha = true;
            EXPECT_FALSE(Load(folder.Write(name, content))) << name << " of " << content.size() << " bytes";
            EXPECT_FALSE(hasAlpha);
        }
    }
    EXPECT_FALSE(Load(folder.Path("missing.png")));
    EXPECT_FALSE(Load(folder.Path()));
}

/// A black picture of the size, as a PNG of every row.
void WriteBlackPNG(const std::string& path, C2DSize size) {
    std::FILE* stream = std::fopen(path.c_str(), "wb");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, stream);
    png_set_IHDR(png, info, size.width, size.height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, 0, 0);
    png_write_info(png, info);
    // One row of zeros serves for each line, so the picture is never held whole.
    const std::vector<png_byte> row(static_cast<std::size_t>(size.width));
    for (int y = 0; y < size.height; ++y)
        png_write_row(png, row.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(stream);
}

/// A black picture of the size, as a bitmap of runs of one palette colour, which keeps it small.
std::string MakeBlackBitmap(C2DSize size) {
    constexpr int kMaxRun = 255;
    std::string runs;
    for (int y = 0; y < size.height; ++y) {
        for (int left = size.width; left > 0; left -= kMaxRun)
            runs += {static_cast<char>(std::min(left, kMaxRun)), '\0'};
        runs += {'\0', '\0'};
    }
    runs += {'\0', '\1'};
    // The number's bytes, lowest first, as the format stores them.
    const auto word = [](uint32_t value, int bytes) {
        std::string text;
        for (int index = 0; index < bytes; ++index)
            text += static_cast<char>(value >> (8 * index) & 0xFF);
        return text;
    };
    // The file header, the information header and one palette entry; the pixel data begins after
    // them.
    constexpr uint32_t kHeaders = 14 + 40 + 4;
    constexpr uint32_t kRunLengthOf8Bits = 1;
    return "BM" + word(kHeaders + runs.size(), 4) + word(0, 4) + word(kHeaders, 4) + word(40, 4) + word(size.width, 4) +
           word(size.height, 4) + word(1, 2) + word(8, 2) + word(kRunLengthOf8Bits, 4) + word(runs.size(), 4) +
           word(2835, 4) + word(2835, 4) + word(1, 4) + word(0, 4) + word(0, 4) + runs;
}

// 4096 x 4096 is 16777216 pixels, exactly the bound, and is accepted; one more column adds 4096
// pixels and is refused. The accepted size shows that these files are valid, so that the refusal
// comes from the bound.
TEST_F(ImageFiles, APictureThatCouldBeDrawnButHasMorePixelsThanTheBoundIsRefusedByEveryDecoder) {
    const C2DSize overBound(4097, 4096);
    const C2DSize atBound(4096, 4096);
    ASSERT_GT(int64_t{overBound.width} * overBound.height, kMaxImagePixels);
    ASSERT_EQ(int64_t{atBound.width} * atBound.height, kMaxImagePixels);
    for (const C2DSize size : {atBound, overBound}) {
        const bool taken = size == atBound;
        WriteBlackPNG(folder.Path("picture.png"), size);
        const std::string bitmap = folder.Write("picture.bmp", MakeBlackBitmap(size));
        for (const std::string& path : {folder.Path("picture.png"), bitmap}) {
            const ImagePtr image = Load(path);
            EXPECT_EQ(image != nullptr, taken) << path << " of " << size.width << " x " << size.height;
            if (image) {
                EXPECT_EQ(image->GetSize(), size) << path;
            }
        }
    }
}

TEST_F(ImageFiles, TheSizeIsReadFromTheHeaderAlone) {
    WriteRawPNG(folder.Path("huge.png"), {PNG_COLOR_TYPE_RGBA, 8, {}, false, PNG_INTERLACE_NONE, {20000, 30000}});
    WritePNG(folder.Path("small.img"), {"RGB", "RGB"});
    // The lengths are passed because the literals contain zero bytes, at which a plain conversion
    // would stop. The file has no room for the pixels of such a picture, so the size must come
    // without decoding.
    const std::string bitmap = "BM" + std::string("\x46\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 16) +
                               std::string("\x20\x4E\0\0\x30\x75\0\0\x01\0\x18\0", 12) + std::string(40, '\0');
    const struct {
        std::string path;
        std::optional<C2DSize> size;
    } cases[] = {
        {folder.Path("huge.png"), C2DSize(20000, 30000)},
        {folder.Write("huge.bmp", bitmap), C2DSize(20000, 30000)},
        {folder.Path("small.img"), C2DSize(3, 2)},
        {folder.Write("foreign.png", "not a picture at all, but long enough"), std::nullopt},
        {folder.Write("short.png", "\x89PNG"), std::nullopt},
        {folder.Path("missing.png"), std::nullopt},
        {folder.Path(), std::nullopt},
    };
    for (const auto& [path, size] : cases)
        EXPECT_EQ(ReadImageFileSize(path.c_str()), size) << path;
}

// The drawing is 5 by 3 on a canvas of 6 by 4, and a question mark stands for a blended colour.
// The purge shows that the drawing keeps its own share of the image. With a region, tiles fill it
// even beyond the drawing's size, still counted from the origin, while the stretched image stays
// within the size.
TEST_F(ImageFiles, AFileShowsUprightInAllThreeModes) {
    CImageGraphics graphics;
    graphics.SetImage(*Get(Save("tile.png", {"RG", "BW"})), nullptr);
    cache.Purge(true);
    graphics.SetSize({5, 3});
    const auto draw = [&](int mode, const ISimple2DRegion* region) {
        CCanvas canvas(6, 4);
        graphics.SetDrawMode(mode);
        graphics.Draw(*canvas.surface, region);
        return canvas.GetSketch();
    };
    EXPECT_EQ(draw(kImageAtOrigin, nullptr), (Sketch{"RG....", "BW....", "......", "......"}));
    EXPECT_EQ(draw(kImageTiled, nullptr), (Sketch{"RGRGR.", "BWBWB.", "RGRGR.", "......"}));
    EXPECT_EQ(draw(kImageStretched, nullptr), (Sketch{"R???G.", "?????.", "B???W.", "......"}));

    const CSimple2DRegion region({1, 1, 5, 3});
    EXPECT_EQ(draw(kImageAtOrigin, &region), (Sketch{"......", ".W....", "......", "......"}));
    EXPECT_EQ(draw(kImageTiled, &region), (Sketch{"......", ".WBWBW", ".GRGRG", ".WBWBW"}));
    EXPECT_EQ(draw(kImageStretched, &region), (Sketch{"......", ".????.", ".???W.", "......"}));
}

// The alphas are 0, 255, 50 and 51, of which 51 is the lowest that is hit. The first character of
// a result stands for x = -1, so hits at 1 and 3 give "--x-x----"; tiling repeats them every four
// pixels, and stretching ignores the mask.
TEST_F(ImageFiles, OnlyTheOpaquePartsOfAnImageAreHit) {
    const std::string path = folder.Path("shape.png");
    WritePNG(path, {4, 1}, {kClear, kBlack, 0x32FFFFFF, 0x33000000});
    const BitmapPtr mask(cache.GetAlphaMask(path.c_str()));
    CImageGraphics graphics;
    graphics.SetAlphaImage(*Get(path), mask.get(), 255);
    const auto probe = [&](int mode) {
        graphics.SetDrawMode(mode);
        std::string hits;
        for (int x = -1; x < 8; ++x)
            hits += graphics.HitTest({x, 0}) ? 'x' : '-';
        return hits;
    };
    EXPECT_EQ(probe(kImageAtOrigin), "--x-x----");
    EXPECT_EQ(probe(kImageTiled), "--x-x-x-x");
    EXPECT_EQ(probe(kImageStretched), "xxxxxxxxx");
    EXPECT_EQ(cache.GetAlphaMask(Save("opaque.png", {"K"}).c_str()), nullptr);
}

// Half-transparent white over black gives the same 0x80 as opaque grey, and a clear pixel gives
// black.
TEST_F(ImageFiles, AMaskFileBecomesOneGreyBitmapOverBlack) {
    const std::string path = folder.Path("mask.png");
    WritePNG(path, {1, 4}, {kWhite, 0xFF808080, 0x80FFFFFF, kClear});
    const BitmapPtr mask(cache.GetMaskBitmap(path.c_str()));
    EXPECT_EQ(mask->GetBitsPerPixel(), 8);
    EXPECT_EQ(ReadPixels(*mask), (Pixels{kWhite, 0xFF808080, 0xFF808080, kBlack}));
    // The mask is still held, so this purge keeps the entry and the next request returns the same
    // pixels.
    cache.Purge(false);
    EXPECT_EQ(BitmapPtr(cache.GetMaskBitmap(path.c_str()))->GetPixels(), mask->GetPixels());
    EXPECT_EQ(cache.GetMaskBitmap(""), nullptr);
}

TEST_F(ImageFiles, AFileIsReadOnceUntilNobodyHoldsItAtAPurge) {
    CGraphicResourcesManager& shared = GUI::CResourcesManager::GetInstance().GetImages();
    const std::string path = Save("a.png", {"R"});
    const auto get = [&] { return ImagePtr(shared.GetImage(path.c_str(), nullptr)); };
    ImagePtr held = get();
    Save("a.png", {"G"});
    GUI::CResourcesManager::GetInstance().Clear(false);
    // The holders are the cache, the pointer above and the temporary one of this call.
    EXPECT_EQ(get()->GetShareCount(), 3);
    EXPECT_EQ(Render(*get()), Pixels{kRed});

    held.reset();
    // Now the cache is the last holder, so the entry goes and the new content of the file is read.
    GUI::CResourcesManager::GetInstance().Clear(false);
    EXPECT_EQ(Render(*get()), Pixels{kGreen});
}

// The file appears after the first failed request, yet a purge of unused entries keeps the
// failure. It also makes the masked request fail, though the mask itself can be read.
TEST_F(ImageFiles, AFailureIsRememberedUntilEverythingIsPurged) {
    EXPECT_FALSE(Get(folder.Path("late.png")));
    const std::string path = Save("late.png", {"R"});
    cache.Purge(false);
    EXPECT_FALSE(Get(path));
    EXPECT_FALSE(GetMasked(path, Save("mask.png", {"W"})));
    cache.Purge(true);
    EXPECT_TRUE(Get(path));
}

TEST_F(ImageFiles, AMaskFileGivesAnImageItsAlpha) {
    const std::string path = Save("a.png", {"RWG", "BBB"});
    const std::string maskPath = folder.Path("a_mask.png");
    // The mask file does not exist yet, so the plain image is returned, the same one as without a
    // mask.
    EXPECT_EQ(GetMasked(path, maskPath)->GetNativeImage(), Get(path)->GetNativeImage());
    EXPECT_FALSE(hasAlpha);

    WritePNG(maskPath, {3, 1}, {kWhite, 0xFF64C832, kBlack});
    cache.Purge(true);
    // The mask's grey becomes the alpha: (100 + 2 * 200 + 50) / 4 = 137 = 0x89, and white at that
    // alpha has 0x89 in each channel. The mask has one row, so the image's second row is clear.
    const Pixels expected{kRed, 0x89898989, kClear, kClear, kClear, kClear};
    const ImagePtr masked = GetMasked(path, maskPath);
    EXPECT_TRUE(hasAlpha);
    EXPECT_EQ(Render(*masked), expected);
    EXPECT_EQ(GetMasked(path, maskPath)->GetNativeImage(), masked->GetNativeImage());
    EXPECT_EQ(Render(*ImagePtr(CGraphicResourcesManager::LoadMaskedImageFile(path.c_str(), maskPath.c_str(), nullptr))),
              expected);
}

// Columns past the mask's width are cleared, and an empty mask clears the whole picture instead of
// leaving it opaque.
TEST(ImageMasks, PixelsBeyondASmallerMaskAreTransparent) {
    CDIBBitmap color({3, 2}, 32);
    CDIBBitmap mask({1, 2}, 32);
    DrawImageToBitmap(*MakeImage({"RRR", "GGG"}), color, {});
    DrawImageToBitmap(*MakeImage({"W", "W"}), mask, {});
    EXPECT_EQ(ToSketch(*BitmapPtr(CombineColorAndMask(color, mask))), (Sketch{"R..", "G.."}));
    EXPECT_EQ(ToSketch(*BitmapPtr(CombineColorAndMask(color, CDIBBitmap({}, 32)))), (Sketch{"...", "..."}));
}

} // namespace
} // namespace Quarx::Graphics
