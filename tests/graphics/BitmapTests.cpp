/*
 * Checks the pixel layout and ownership of bitmaps, the set arithmetic of regions and the
 * reference counts of cursors. Bitmaps, images and their handles share one pixel buffer, so the
 * tests compare share counts and read through raw pointers while holders go. Calls that create,
 * share or clone return objects that the caller owns, hence the smart pointers around them.
 * Rectangles are given as left, top, width and height.
 */
#include "graphics/Simple2DRegion.h"
#include "graphics/bitmaps/BitmapContext.h"
#include "graphics/bitmaps/RGBPixelAccess.h"
#include "graphics/resources/ResourcesManager.h"
#include "tests/support/graphics/Pictures.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

namespace Quarx::Graphics {
namespace {

using namespace Core;
using namespace Testing;

// Writes one colour at column 4 of row 1 and looks for it at its byte offset. Rows are padded to
// four bytes: five pixels take 5 bytes, padded to 8, at one byte each, and 10, padded to 12, at
// two. At 16 bits a channel keeps its upper five bits, so 255, 60 and 8 become 31, 7 and 1 and are
// read back unscaled.
TEST(Bitmap, EachDepthHasItsLayoutAndItsPixelAccess) {
    const struct {
        int asked, served;
        size_t rowBytes;
        std::vector<uint8_t> stored;
        CRGBColor read;
    } cases[] = {
        {1, 8, 8, {95}, {95, 95, 95}},
        {8, 8, 8, {95}, {95, 95, 95}},
        {16, 16, 12, {0xE1, 0x7C}, {31, 7, 1}},
        {24, 32, 20, {8, 60, 255, 255}, {255, 60, 8}},
        {32, 32, 20, {8, 60, 255, 255}, {255, 60, 8}},
    };
    for (const auto& [asked, served, rowBytes, stored, read] : cases) {
        SCOPED_TRACE(asked);
        CDIBBitmap bitmap({5, 2}, asked);
        EXPECT_EQ(bitmap.GetBitsPerPixel(), served);
        std::unique_ptr<IRGBPixelAccess>(bitmap.CreatePixelAccess())->SetPixel({4, 1}, {255, 60, 8});
        const auto* pixel = static_cast<const uint8_t*>(bitmap.GetPixels()) + rowBytes + 4 * stored.size();
        EXPECT_EQ(std::vector(pixel, pixel + stored.size()), stored);
        EXPECT_EQ(GetBitmapPixel(bitmap, {4, 1}), read);
        EXPECT_EQ(GetBitmapPixel(bitmap, {9, 0}), CRGBColor());
        EXPECT_EQ(GetBitmapAlpha(bitmap, {4, 1}), 1);
        // Nothing was drawn here, so the pixel is transparent at 32 bits, while depths without
        // alpha count as opaque.
        EXPECT_EQ(GetBitmapAlpha(bitmap, {0, 0}), served == 32 ? 0 : 1);
        bitmap.Clear();
        EXPECT_EQ(GetBitmapPixel(bitmap, {4, 1}), CRGBColor());
    }
}

// The requests have no area, a negative side, an unsupported depth or a byte count that an int
// cannot hold. A row of 1 << 30 pixels at four bytes is 1 << 32 bytes, which would wrap to zero in
// 32 bits. The bitmap keeps the asked depth and still answers calls.
TEST(Bitmap, ImpossibleRequestsGiveAnEmptyBitmap) {
    const std::pair<C2DSize, int> requests[] = {{{0, 5}, 32},         {{5, -1}, 32},      {{5, 5}, 12},
                                                {{32767, 32767}, 32}, {{1 << 30, 4}, 32}, {{INT_MAX, INT_MAX}, 8}};
    for (const auto& [size, depth] : requests) {
        CDIBBitmap bitmap(size, depth);
        bitmap.Clear();
        EXPECT_EQ(bitmap.GetSize(), C2DSize());
        EXPECT_EQ(bitmap.GetBitsPerPixel(), depth);
        EXPECT_EQ(bitmap.CreateDrawSurface(), nullptr);
        EXPECT_EQ(bitmap.CreatePixelAccess(), nullptr);
        EXPECT_EQ(std::unique_ptr<IImage>(bitmap.CreateImage())->GetNativeImage(), nullptr);
        EXPECT_EQ(bitmap.GetShareCount(), 1);
    }
}

TEST(Bitmap, ResizingReplacesOnlyThisHandlesPixelsAndOnlyForANewSize) {
    CDIBBitmap bitmap({0, 5}, 32);
    ResizeBitmap(bitmap, {2, 1});
    DrawImageToBitmap(*MakeImage({"RG"}), bitmap, {});
    ResizeBitmap(bitmap, {2, 1});
    EXPECT_EQ(ToSketch(bitmap), Sketch{"RG"});

    // A new size gives this handle a cleared buffer of its own; the other keeps the old pixels and
    // becomes their sole holder.
    const std::unique_ptr<ISharedBitmap> other(bitmap.Share());
    ResizeBitmap(bitmap, {3, 1});
    EXPECT_EQ(ToSketch(bitmap), Sketch{"..."});
    EXPECT_EQ(ToSketch(*other), Sketch{"RG"});
    EXPECT_EQ(other->GetShareCount(), 1);
}

// The address sanitizer catches the leak, the double free or the late read that a wrong order would bring.
TEST(Bitmap, PixelsLastUntilTheLastHolderGoesInAnyOrder) {
    // The order must start sorted, since next_permutation ends the loop after the descending one;
    // that makes 24 runs.
    int order[] = {0, 1, 2, 3};
    do {
        std::unique_ptr<ISharedBitmap> bitmap = std::make_unique<CDIBBitmap>(C2DSize(1, 1), 32);
        std::unique_ptr<ISharedBitmap> handle(bitmap->Share());
        std::unique_ptr<ISharedImage> image(bitmap->CreateImage());
        std::unique_ptr<ISharedImage> imageHandle(image->Share());
        // The bitmap, its handle and the image count; the image's handle shares the image and adds
        // nothing here.
        ASSERT_EQ(bitmap->GetShareCount(), 3);
        auto* pixel = static_cast<uint32_t*>(bitmap->GetPixels());
        *pixel = kRed;
        const std::function<void()> releases[] = {[&] { bitmap.reset(); }, [&] { handle.reset(); },
                                                  [&] { image.reset(); }, [&] { imageHandle.reset(); }};
        for (const int index : order) {
            // The read comes before the release, while at least one holder is still left.
            EXPECT_EQ(*pixel, kRed);
            releases[index]();
        }
    } while (std::ranges::next_permutation(order).found);
}

// Each image outlives the surface or adapter that it came from, and the canvas's bitmap must stay
// readable after both are gone.
TEST(Bitmap, ImagesOfBorrowedPixelsNeverFreeThem) {
    CCanvas canvas(1, 1);
    canvas.surface->FillRectangle({0, 0, 1, 1});
    std::unique_ptr<IImage> ofSurface(canvas.surface->GetBitmap()->CreateImage());
    canvas.surface.reset();
    ofSurface.reset();

    auto adapter = std::make_unique<CBitmapAdapter>(canvas.bitmap.GetNativeBitmap());
    adapter->DisownNativeBitmap();
    std::unique_ptr<IImage> ofAdapter(adapter->CreateImage());
    adapter.reset();
    ofAdapter.reset();
    EXPECT_EQ(canvas.At(0, 0), kBlack);
}

TEST(Region, IsASetOfPixelsAndNotJustItsBounds) {
    CSimple2DRegion region{C2DRectangle()};
    EXPECT_TRUE(region.IsEmpty());
    region.AddRectangle({10, 10, 5, 5});
    region.AddRectangle({30, 10, 5, 5});
    EXPECT_EQ(region.GetBounds(), C2DRectangle(10, 10, 25, 5));
    EXPECT_EQ(region.GetIntersectionBounds({12, 0, 10, 12}), C2DRectangle(12, 10, 3, 2));
    // Columns 16 to 26 lie between the squares, which end at 15 and begin at 30, though the bounds
    // cover them.
    EXPECT_EQ(region.GetIntersectionBounds({16, 10, 10, 5}), C2DRectangle());

    const std::unique_ptr<ISimple2DRegion> copy(region.Clone());
    copy->Offset({3, -2});
    region.Intersect({16, 10, 10, 5});
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(copy->GetBounds(), C2DRectangle(13, 8, 25, 5));
}

TEST(Region, WithoutAShapeStaysEmpty) {
    CSimple2DRegion region(nullptr, true);
    region.AddRectangle({0, 0, 5, 5});
    region.Offset({1, 1});
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(region.GetIntersectionBounds({0, 0, 5, 5}), C2DRectangle());
}

TEST(Cursor, EveryKindHasAPointerAndNoFileHas) {
    const char* names[] = {"default",     "pointer",   "crosshair", "default", "n-resize",
                           "ew-resize",   "ew-resize", "ns-resize", "default", "default",
                           "not-allowed", "default",   "text",      "grab",    "default"};
    for (int kind = 0; kind < std::ssize(names); ++kind)
        EXPECT_STREQ(
            std::unique_ptr<GUI::ICursor>(GUI::CCursor::CreateSystemCursor(kind))->GetNativeCursor()->GetName(),
            names[kind]);
    EXPECT_EQ(GUI::CResourcesManager::GetInstance().GetCursor("pointer.png"), nullptr);
}

TEST(Cursor, ClonesShareOneReferenceOnTheNativeCursor) {
    const Platform::TCountedPtr<Platform::CNativeCursor> native(GUI::CreateNativeSystemCursor(GUI::kCursorHand));
    GUI::CCursor cursor(Platform::Retained(native.get()));
    std::unique_ptr<GUI::ICursor> clone(cursor.Clone());
    cursor.SetNativeCursor(nullptr);
    EXPECT_EQ(clone->GetNativeCursor(), native.get());
    // The local pointer holds one reference, and the clone keeps the one that it shared with the
    // cursor.
    EXPECT_EQ(native->GetRetainCount(), 2);
    clone.reset();
    EXPECT_EQ(native->GetRetainCount(), 1);

    GUI::CCursorAdapter adapter(native.get());
    EXPECT_EQ(adapter.Detach(), native.get());
    EXPECT_EQ(adapter.Detach(), nullptr);
}

} // namespace
} // namespace Quarx::Graphics
