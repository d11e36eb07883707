/*
 * Draws small pictures with the drawers and compares the result as rows of letters, one letter for
 * each pixel and a dot for one left clear. Images go into catalogs of numbered slots, from which
 * the film strip, bar and button drawers choose by index, value or state. A recorder attached to a
 * drawer collects the areas that it asks to have redrawn, so it is created after the set-up whose
 * requests should not count. Hit tests are expected to follow what is shown.
 */
#include "graphics/Simple2DRegion.h"
#include "graphics/drawers/2DEmptyGraphics.h"
#include "graphics/drawers/ColorDrawer.h"
#include "graphics/drawers/ImageGraphics.h"
#include "graphics/drawers/MultiBitmapLinearDrawer.h"
#include "graphics/drawers/MultiFilmStripDrawer.h"
#include "graphics/drawers/PushableImageWidgetGraphics.h"
#include "tests/support/graphics/Pictures.h"
#include "tests/support/graphics/RedrawRecorder.h"

#include <cmath>
#include <gtest/gtest.h>

namespace Quarx::Graphics {
namespace {

using namespace Core;
using namespace Testing;

using namespace DataModel::GUIWidgets;
using Areas = CRedrawRecorder::Areas;

// The canvas has the drawing's own size, so a drawing without a size must be given one first; the
// null region means no clipping.
Sketch Show(I2DGraphics& graphics) {
    CCanvas canvas(graphics.GetSize().width, graphics.GetSize().height);
    graphics.Draw(*canvas.surface, nullptr);
    return canvas.GetSketch();
}

// The count comes first, because a catalog ignores an image for a slot that it does not have. The
// slots hold their own share, so the temporary image may go at once.
void Fill(CImageCatalog& catalog, const std::vector<Sketch>& sketches) {
    catalog.SetImageCount(static_cast<int>(sketches.size()));
    for (int index = 0; index < catalog.GetImageCount(); ++index)
        catalog.SetImage(index, *MakeImage(sketches[index]), nullptr);
}

TEST(DrawingObject, SizeIsNeverNegativeAndOnlyChangesAreAnnounced) {
    C2DEmptyGraphics graphics;
    int changes = 0;
    const CConnection connection(graphics.GetSizeChangedEvent(), [&] { ++changes; });
    graphics.SetSize({4, -2});
    graphics.SetSize({4, 0});
    EXPECT_EQ(graphics.GetSize(), C2DSize(4, 0));
    EXPECT_EQ(changes, 1);

    graphics.SetSize({4, 2});
    EXPECT_TRUE(graphics.HitTest({0, 0}));
    EXPECT_FALSE(graphics.HitTest({4, 1}));
    graphics.SetMouseSensitive(false);
    EXPECT_FALSE(graphics.HitTest({0, 0}));
}

// Without a region the box of 2 by 1 is filled; with one, its bounds are, even beyond the box.
// Setting the same red again asks for no redraw, so the change to blue leaves a single area.
TEST(ColorDrawer, FillsItsBoxOrTheBoundsOfTheRegion) {
    CColorDrawer drawer(ToColor(kRed), false);
    drawer.SetSize({2, 1});
    CRedrawRecorder redraws(drawer);
    CCanvas canvas(4, 2);
    drawer.Draw(*canvas.surface, nullptr);
    drawer.SetColor(ToColor(kRed));
    drawer.SetColor(ToColor(kBlue));
    const CSimple2DRegion region({1, 1, 3, 1});
    drawer.Draw(*canvas.surface, &region);
    EXPECT_EQ(canvas.GetSketch(), (Sketch{"RR..", ".BBB"}));
    EXPECT_EQ(redraws.Take(), (Areas{{0, 0, 2, 1}}));
}

TEST(ImageCatalog, MissingSlotsAreHarmlessAndShrinkingReleasesImages) {
    const auto image = MakeImage({"RG", "BW"});
    CImageCatalog catalog(3);
    // Slots 0 to 2 exist, so -1 and 3 are ignored and the image has three holders: the local
    // pointer and two slots.
    for (const int index : {-1, 0, 2, 3})
        catalog.SetImage(index, *image, nullptr);
    EXPECT_EQ(image->GetShareCount(), 3);
    EXPECT_TRUE(catalog.IsSameImage(0, 2));
    EXPECT_TRUE(catalog.HitTest(0, {6, 6}, kImageHitThreshold, {5, 5}));
    EXPECT_FALSE(catalog.HitTest(0, {7, 6}, kImageHitThreshold, {5, 5}));

    catalog.SetImageCount(1);
    catalog.SetImageCount(3);
    EXPECT_EQ(image->GetShareCount(), 2);
    CCanvas canvas(4, 2);
    for (const int index : {-1, 2, 3}) {
        catalog.Draw(index, *canvas.surface, {0, 0});
        EXPECT_TRUE(catalog.IsTransparent(index));
        EXPECT_FALSE(catalog.HitTest(index, {0, 0}));
    }
    catalog.Draw(0, *canvas.surface, {2, 0});
    // A part is clipped to the image and what remains lands at the target point. From {1, 1, 9, 9}
    // the pixel W is left; from {-1, 0, 2, 1} the pixel R, which is drawn at column 0 and not
    // shifted to 1.
    catalog.DrawPart(0, *canvas.surface, {1, 1, 9, 9}, {0, 0});
    catalog.DrawPart(0, *canvas.surface, {-1, 0, 2, 1}, {0, 1});
    EXPECT_EQ(canvas.GetSketch(), (Sketch{"W.RG", "R.BW"}));
}

// The fraction is the weight of the next image. At 0.25 the red has 0.75 * 255 = 191 = 0xBF and
// the blue 64 = 0x40, in premultiplied words. At 1.5 the next slot is missing, so the blue just
// fades to half; from 2 on, and for NaN, nothing is drawn.
TEST(ImageCatalog, OpacityAndFractionalIndexesFade) {
    CImageCatalog catalog;
    Fill(catalog, {{"R."}, {".B"}});
    const std::pair<float, Pixels> cases[] = {{0, {kRed, kClear}},
                                              {0.25f, {0xBFBF0000, 0x40000040}},
                                              {1.5f, {kClear, 0x80000080}},
                                              {2, {kClear, kClear}},
                                              {NAN, {kClear, kClear}}};
    for (const auto& [position, pixels] : cases) {
        CCanvas canvas(2, 1);
        catalog.DrawBlended(position, *canvas.surface, {});
        EXPECT_EQ(ReadPixels(canvas.bitmap), pixels) << position;
    }
    CCanvas canvas(1, 1);
    // The slot is given the image that it already holds, so the old share must not go before the
    // new one is taken.
    catalog.SetAlphaImage(0, *catalog.GetImage(0), nullptr, 51);
    catalog.Draw(0, *canvas.surface, {});
    EXPECT_EQ(canvas.At(0, 0), 0x33330000u);
}

TEST(ImageGraphics, TheStretchedCopyFollowsSizeAndImageAndKeepsNothingOld) {
    CImageGraphics graphics;
    graphics.SetSize({2, 1});
    for (const int mode : {kImageAtOrigin, kImageTiled, kImageStretched}) {
        graphics.SetDrawMode(mode);
        EXPECT_EQ(Show(graphics), Sketch{".."});
    }
    CCanvas source(1, 1);
    source.surface->DrawPoint({0, 0});
    graphics.SetImage(*std::unique_ptr<ISharedImage>(source.bitmap.CreateImage()), nullptr);
    EXPECT_FALSE(graphics.IsTransparent());
    graphics.SetDrawMode(kImageAtOrigin);
    EXPECT_TRUE(graphics.IsTransparent()) << "the image covers only the first pixel";
    graphics.SetDrawMode(kImageStretched);
    EXPECT_EQ(Show(graphics), Sketch{"KK"});

    // The image shares the pixels of the source bitmap, so this changes it behind the drawer's
    // back. The stretched copy stays black until a new size makes it anew.
    DrawImageToBitmap(*MakeImage({"R"}), source.bitmap, {});
    EXPECT_EQ(Show(graphics), Sketch{"KK"}) << "scaled again without a reason";
    graphics.SetSize({3, 1});
    EXPECT_EQ(Show(graphics), Sketch{"RRR"});
    graphics.SetAlphaImage(*MakeImage({".G."}), nullptr, 255);
    EXPECT_EQ(Show(graphics), Sketch{".G."});
}

// The strip's length is divided by the frame count. Five rows in three frames give a height of 5 /
// 3 = 1, and frame 2 starts at 2 * 5 / 3 = 3, which is W. A count of zero shows the whole strip,
// and a frame past the end shows and hits nothing.
TEST(FilmStrip, ShowsAndHitsOneFrame) {
    const struct {
        Sketch strip;
        bool vertical;
        int count, frame;
        Sketch shown;
    } cases[] = {
        {{"RR", "GW", "BB"}, true, 3, 1, {"GW"}},
        {{"RRGWBB"}, false, 3, 2, {"BB"}},
        {{"R", "G", "B", "W", "K"}, true, 3, 2, {"W"}},
        {{"R", "G"}, true, 0, 0, {"R", "G"}},
        {{"R", "G"}, true, 2, 2, {"."}},
    };
    for (const auto& [strip, vertical, count, frame, shown] : cases) {
        CMultiFilmStripDrawer drawer;
        Fill(drawer.GetCatalog(), {strip});
        drawer.SetVertical(vertical);
        drawer.SetFrameCount(count);
        drawer.SetFrame(frame);
        drawer.FitSizeToFrame();
        EXPECT_EQ(Show(drawer), shown);
        EXPECT_EQ(drawer.HitTest({0, 0}), shown[0][0] != '.');
    }
}

TEST(FilmStrip, RedrawsOnlyWhenThePictureChanges) {
    CMultiFilmStripDrawer drawer;
    Fill(drawer.GetCatalog(), {{"R"}, {"R"}, {"G"}});
    // Equal pixels are not enough to skip a redraw here: slot 1 must hold the very image of slot
    // 0.
    drawer.GetCatalog().SetImage(1, *drawer.GetCatalog().GetImage(0), nullptr);
    drawer.FitSizeToFrame();
    CRedrawRecorder redraws(drawer);
    drawer.SetFrame(0);
    drawer.SetImageIndex(1);
    EXPECT_EQ(redraws.Take(), Areas());
    drawer.SetImageIndex(2);
    drawer.SetFrame(1);
    EXPECT_EQ(redraws.Take(), Areas(2, {0, 0, 1, 1}));
}

// The first letter ends up at the bottom, as an upright bar fills from there.
Sketch StandUp(const std::string& row) {
    Sketch column;
    for (const char letter : row)
        column.insert(column.begin(), std::string(1, letter));
    return column;
}

// Of the 8 pixels, margins of 1 and 2 leave 5 for the value. At 0.5 the lit length is 1 + 2.5,
// rounded to 4; at 0.99 it is 1 + 5 = 6. Zero lights nothing, anything above it at least the first
// margin, and 1 the last margin too. NaN lights the first margin alone.
TEST(LinearDrawer, LightsTheBarAndItsMarginsUpToTheValue) {
    const struct {
        float value;
        bool reversed;
        std::string bar;
    } cases[] = {{0, false, "KKKKKKKK"},     {0.01f, false, "RKKKKKKK"}, {0.5f, false, "RGBWKKKK"},
                 {0.99f, false, "RGBWRGKK"}, {1, false, "RGBWRGBW"},     {0.5f, true, "KKKKRGBW"},
                 {NAN, false, "RKKKKKKK"}};
    for (const bool horizontal : {true, false}) {
        const auto lay = [=](const std::string& row) { return horizontal ? Sketch{row} : StandUp(row); };
        CMultiBitmapLinearDrawer drawer;
        Fill(drawer.GetLitImages(), {lay("W"), lay("RGBWRGBW")});
        Fill(drawer.GetUnlitImages(), {lay("W"), lay("KKKKKKKK")});
        drawer.SetImageIndex(1);
        drawer.SetHorizontal(horizontal);
        drawer.SetMarginBefore(1);
        drawer.SetMarginAfter(2);
        drawer.FitSizeToImages();
        for (const auto& [value, reversed, bar] : cases) {
            drawer.SetValue(value);
            drawer.SetReversed(reversed);
            EXPECT_EQ(Show(drawer), lay(bar)) << value;
        }
        CRedrawRecorder redraws(drawer);
        drawer.SetValue(0.25f);
        drawer.SetValue(0.25f);
        EXPECT_EQ(redraws.Take().size(), 1u);
    }
}

TEST(LinearDrawer, HitsTheImageThatIsShownAtThePoint) {
    const CDIBBitmap neverHit({4, 4}, 8);
    CMultiBitmapLinearDrawer drawer;
    Fill(drawer.GetLitImages(), {Sketch(4, "WWWW")});
    drawer.GetUnlitImages().SetImageCount(1);
    drawer.GetUnlitImages().SetAlphaImage(0, *MakeImage(Sketch(4, "KKKK")), &neverHit, 255);
    EXPECT_TRUE(drawer.IsTransparent());
    EXPECT_FALSE(drawer.HitTest({0, 3}));
    drawer.SetValue(0.25f);
    EXPECT_TRUE(drawer.HitTest({2, 3}));
    EXPECT_FALSE(drawer.HitTest({0, 2}));
    drawer.SetHorizontal(true);
    EXPECT_TRUE(drawer.HitTest({0, 2}));
    EXPECT_FALSE(drawer.HitTest({1, 3}));
}

TEST(PushableImage, FollowsTheStateOfItsButton) {
    TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    auto graphics = std::make_unique<CPushableImageWidgetGraphics>(state);
    graphics->SetImage(PushableWidget::kNormal, *MakeImage({"GG"}), nullptr);
    graphics->SetAlphaImage(PushableWidget::kPushed, *MakeImage({"R", "B"}), nullptr, 255);
    // The size takes the largest width and height of the images, here 2 from the first and 2 from
    // the second.
    graphics->FitSizeToImages();
    CRedrawRecorder redraws(*graphics);
    EXPECT_EQ(Show(*graphics), (Sketch{"GG", ".."}));
    EXPECT_TRUE(graphics->IsTransparent()) << "an opaque image smaller than the drawing leaves the rest as it was";

    state.SetValue(PushableWidget::kPushed);
    state.SetValue(PushableWidget::kPushed);
    EXPECT_EQ(redraws.Take(), (Areas{{0, 0, 2, 2}}));
    EXPECT_EQ(Show(*graphics), (Sketch{"R.", "B."}));
    EXPECT_TRUE(graphics->HitTest({0, 1}));

    state.SetValue(PushableWidget::kDisabled);
    EXPECT_EQ(Show(*graphics), (Sketch{"..", ".."}));
    EXPECT_FALSE(graphics->HitTest({0, 0}));
    graphics.reset();
    // The state outlives the drawing, which must have stopped listening when it was destroyed.
    state.SetValue(PushableWidget::kNormal);
}

} // namespace
} // namespace Quarx::Graphics
