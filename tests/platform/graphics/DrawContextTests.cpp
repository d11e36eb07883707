/*
 * Draws into small pixel arrays through the drawing context and compares the pixels exactly, then
 * decodes pictures from files. The contexts are scoped so that they are gone before the pixels are
 * read. The first test works out by hand where each pixel falls, the second compares two ways of
 * drawing the same image, and the third needs only success or refusal.
 */
#include "platform/graphics/DrawContext.h"
#include "platform/graphics/NativeImage.h"
#include "tests/support/main/TestFiles.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

namespace Quarx::Platform {
namespace {

// The translation by 1 and the height of 3 put the context's origin at device (1, 4), the bottom
// of the second column. The red square therefore lands in pixels[3][1]. The flip turns y downward
// again, so the blue one lands in pixels[1][1].
TEST(DrawContext, BorrowsACairoContextWithYUpwardAndGivesItBackUnchanged) {
    uint32_t pixels[4][2] = {};
    cairo_surface_t* target = cairo_image_surface_create_for_data(reinterpret_cast<uint8_t*>(pixels),
                                                                  CAIRO_FORMAT_ARGB32, 2, 4, sizeof pixels[0]);
    cairo_t* cairo = cairo_create(target);
    cairo_translate(cairo, 1, 1);
    {
        const TCountedPtr<CDrawContext> context(CDrawContext::CreateForCairo(cairo, 3));
        EXPECT_FALSE(context->IsBitmap());
        // Nothing has been saved through the context yet, so this must leave the caller's own
        // cairo state alone.
        context->RestoreState();
        context->SetFillColor({1, 0, 0});
        context->FillRect({0, 0, 1, 1});
        context->SaveState();
        context->FlipVertically(3);
        // A scale by 0 would leave a matrix that cannot be inverted; it is ignored, as the checks
        // of the transform and the blue pixel show.
        context->Scale(0, 1);
        EXPECT_EQ(context->GetTransform().d, -1);
        EXPECT_EQ(context->GetTransform().ty, 3);
        context->ClipToRect({0, 0, 1, 1});
        context->SetFillColor({0, 0, 1});
        // The clip alone keeps this huge rectangle to one pixel.
        context->FillRect({-1e9, -1e9, 2e9, 2e9});
    }
    // The context went away with a state still saved, a clip set and blue as its colour. Black at
    // pixels[0][0] shows that cairo has its default colour and no clip again, and that the
    // caller's translation still holds.
    cairo_rectangle(cairo, -1, -1, 1, 1);
    cairo_fill(cairo);
    cairo_destroy(cairo);
    cairo_surface_destroy(target);
    const std::vector<uint32_t> drawn{pixels[0][0], pixels[1][0], pixels[1][1], pixels[2][1], pixels[3][1]};
    EXPECT_EQ(drawn, (std::vector<uint32_t>{0xFF000000, 0, 0xFF0000FF, 0, 0xFFFF0000}));
}

TEST(DrawContext, AnImageMarkedOpaqueGivesThePixelsThatBlendingItGives) {
    // The same opaque pixels, marked and unmarked, drawn over translucent ones: wherever the mark lets them be copied,
    // and wherever it must not, the pictures agree to the bit.
    constexpr int kSide = 6;
    constexpr int kTarget = 16;
    std::vector<uint32_t> source(kSide * kSide);
    // The product is shifted down to spread its bits over the colours: index 1 gives 0xFF9E3779.
    // Higher indices spill past 24 bits, but there the alpha is already FF, so the pixels stay
    // opaque.
    for (size_t index = 0; index < source.size(); ++index)
        source[index] = 0xFF000000 | static_cast<uint32_t>(index * 2654435761u >> 8);
    const SPixelBuffer view{reinterpret_cast<uint8_t*>(source.data()), kSide, kSide, kSide * sizeof(uint32_t),
                            EPixelFormat::Argb32};
    const TCountedPtr<CNativeImage> marked(CNativeImage::Create(view, nullptr, nullptr));
    const TCountedPtr<CNativeImage> plain(CNativeImage::Create(view, nullptr, nullptr));
    marked->MarkOpaque();

    const struct {
        SDrawRect part;
        SDrawRect destination;
        SDrawRect clip;
        double alpha;
    } cases[] = {
        {{0, 0, 6, 6}, {3, 2, 6, 6}, {0, 0, 16, 16}, 1},       // one to one: copied
        {{1, 2, 4, 3}, {9, 9, 4, 3}, {10, 0, 16, 11}, 1},      // a part, clipped on whole pixels: copied
        {{-2, -2, 10, 10}, {0, 0, 10, 10}, {0, 0, 16, 16}, 1}, // a part beyond the image's edges
        {{0, 0, 6, 6}, {3, 2, 6, 6}, {4.5, 3.25, 4, 4}, 1},    // a clip through pixels
        {{0, 0, 6, 6}, {3.5, 2, 6, 6}, {0, 0, 16, 16}, 1},     // between pixels
        {{0, 0, 6, 6}, {1, 1, 12, 9}, {0, 0, 16, 16}, 1},      // stretched
        {{0, 0, 6, 6}, {3, 2, 6, 6}, {0, 0, 16, 16}, 0.5},     // at half alpha
    };
    for (const auto& [part, destination, clip, alpha] : cases) {
        std::vector<uint32_t> background(kTarget * kTarget);
        for (size_t index = 0; index < background.size(); ++index) {
            // 37 has no factor in common with 256, so the 256 pixels take each alpha from 0 to 255
            // once. The colours are fractions of it and never exceed it, as premultiplied pixels
            // require: index 1 gives 0x25120C07.
            const auto level = static_cast<uint32_t>(index * 37 % 256);
            background[index] = level << 24 | level / 2 << 16 | level / 3 << 8 | level / 5;
        }
        std::vector<uint32_t> pictures[2] = {background, background};
        for (int kind = 0; kind < 2; ++kind) {
            std::vector<uint32_t>& target = pictures[kind];
            const TCountedPtr<CDrawContext> context(
                CDrawContext::CreateForBitmap({reinterpret_cast<uint8_t*>(target.data()), kTarget, kTarget,
                                               kTarget * sizeof(uint32_t), EPixelFormat::Argb32}));
            ASSERT_TRUE(context);
            context->ClipToRect(clip);
            context->SetAlpha(alpha);
            context->DrawImage(kind == 0 ? *marked : *plain, part, destination);
        }
        EXPECT_EQ(pictures[0], pictures[1]) << destination.x << "," << destination.y << " clip " << clip.x;
        // Without this, two pictures left untouched would agree as well.
        EXPECT_NE(pictures[0], background) << "nothing was drawn";
    }
}

// The whole file is decoded first, so that a refusal of its first half can only come from the cut.
// The files are named after their formats and have no extension to go by.
TEST(NativeImage, CommonFormatsDecodeWholeButNotCutShort) {
    constexpr int kSide = 64;
    const std::unique_ptr<GdkPixbuf, void (*)(gpointer)> picture(
        gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, kSide, kSide), g_object_unref);
    guchar* bytes = gdk_pixbuf_get_pixels(picture.get());
    // Squares modulo 256 make an uneven pattern, so the picture does not shrink to a few bytes and
    // half a file really lacks picture data.
    for (size_t index = 0; index < gdk_pixbuf_get_byte_length(picture.get()); ++index)
        bytes[index] = static_cast<guchar>(index * index / 7);

    const Testing::CTemporaryFolder folder;
    for (const char* format : {"jpeg", "bmp", "tiff", "png"}) {
        const std::string path = folder.Path(format);
        ASSERT_TRUE(gdk_pixbuf_save(picture.get(), path.c_str(), format, nullptr, nullptr));
        const TCountedPtr<CNativeImage> image(CNativeImage::CreateFromFile(path.c_str()));
        ASSERT_TRUE(image) << format;
        EXPECT_EQ(image->GetPixels().height, kSide);

        const std::string content = Testing::ReadFile(path);
        folder.Write(format, content.substr(0, content.size() / 2));
        EXPECT_FALSE(TCountedPtr<CNativeImage>(CNativeImage::CreateFromFile(path.c_str()))) << format;
    }
}

} // namespace
} // namespace Quarx::Platform
