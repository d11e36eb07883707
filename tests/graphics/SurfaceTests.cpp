/*
 * These tests pin, pixel by pixel, what the drawing surfaces leave in a bitmap. Typically a test
 * draws on a small clear canvas and reads it back as a sketch of one letter a pixel, as raw pixels
 * or as the bounds of the ink. Where the right pixels would be tedious to spell out, two canvases
 * are drawn in different ways and must agree. Later tests put a native surface over a canvas's
 * bitmap. The order of calls matters: a clip is given in the coordinates in force when it is set,
 * and stays on its pixels when the origin moves afterwards.
 */
#include "graphics/bitmaps/BitmapContext.h"
#include "graphics/bitmaps/DIBIterators.h"
#include "graphics/surfaces/BitmapSurface.h"
#include "platform/graphics/NativeLayer.h"
#include "tests/support/graphics/Pictures.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace Quarx::Graphics {
namespace {

using namespace Core;
using namespace Testing;

TEST(SoftwareSurface, IntegerLinesAndPointsSetExactPixels) {
    CCanvas canvas(10, 5);
    canvas.surface->SetPenColor(ToColor(kRed));
    canvas.surface->DrawLine({4, 2}, {0, 0});
    canvas.surface->DrawLine({0, 4}, {0, 4});
    // The last two points lie one pixel off the right and the left edge. Counted at ten pixels a
    // row, (10, 0) has the index of (0, 1), and (-1, 1) that of (9, 0), so the sketch expects both
    // of those to stay clear.
    const C2DPoint points[] = {{2, 4}, {4, 4}, {10, 0}, {-1, 1}};
    canvas.surface->DrawPoints(points, 4);
    canvas.surface->DrawPolyline(points, 1);
    canvas.surface->SetPenColor(ToColor(kBlue));
    canvas.surface->DrawRectangle({6, 1, 3, 4});
    // A rectangle without width has no outline, so column 9 stays clear.
    canvas.surface->DrawRectangle({9, 0, 0, 4});
    EXPECT_EQ(canvas.GetSketch(), (Sketch{"RR........", "..RR..BBB.", "....R.B.B.", "......B.B.", "R.R.R.BBB."}));
}

TEST(SoftwareSurface, FillsAndLinesMeetInTheSamePixelsUnderAnyOriginAndClip) {
    for (const C2DVector shift : {C2DVector(0, 0), C2DVector(3, 2), C2DVector(-5, -4), C2DVector(-1, 30)}) {
        CCanvas filled(8, 8);
        CCanvas stroked(8, 8);
        // Taking the shift off puts the clip on the same canvas pixels each time. With a shift of
        // (-1, 30) it is (3, -29, 4, 5) for the surface and still (2, 1, 4, 5) on the canvas.
        const C2DRectangle clip = C2DRectangle(2, 1, 4, 5) + -shift;
        for (IDrawSurface* surface : {filled.surface.get(), stroked.surface.get()}) {
            surface->Translate(shift);
            surface->Clip(clip);
            EXPECT_EQ(surface->GetOrigin(), shift);
            EXPECT_EQ(surface->GetClipBox(), clip);
        }
        const C2DPoint cross = C2DPoint(3, 4) + -shift;
        // Both strokes run far past the clip under each of the shifts, so the clip alone ends
        // them, and together they touch all four of its sides.
        filled.surface->FillRectangle({-100, cross.y, 200, 1});
        filled.surface->FillRectangle({cross.x, -100, 1, 200});
        stroked.surface->DrawLine({-100, cross.y}, {100, cross.y});
        stroked.surface->DrawLine({cross.x, -100}, {cross.x, 100});
        EXPECT_EQ(stroked.GetSketch(), filled.GetSketch());
        EXPECT_EQ(GetInkBounds(stroked.bitmap), C2DRectangle(2, 1, 4, 5));
    }
}

TEST(SoftwareSurface, RestoringBringsBackOriginClipAndColours) {
    CCanvas canvas(4, 2);
    IDrawSurface& surface = *canvas.surface;
    // Restoring with nothing saved must leave the surface usable.
    surface.RestoreState();
    surface.SetPenColor(ToColor(kRed));
    surface.SetFillColor(ToColor(kGreen));
    surface.SaveState();
    surface.SetPenColor(ToColor(kBlue));
    surface.SetFillColor(ToColor(kWhite));
    surface.Translate({2, 0});
    surface.Clip({0, 0, 1, 2});
    // Moved by two and clipped to one column, the surface reaches only column 2 of the canvas. The
    // fill makes it white and the line turns its lower pixel blue. What is drawn after the restore
    // then depends on the saved origin, clip and both colours.
    surface.FillRectangle({-9, -9, 20, 20});
    surface.DrawLine({-9, 1}, {9, 1});
    surface.RestoreState();
    surface.FillRectangle({0, 0, 2, 2});
    surface.DrawPoint({0, 1});
    EXPECT_EQ(canvas.GetSketch(), (Sketch{"GGW.", "RGB."}));
}

// The full weight of 255 is split between the two pixels beside the line, by how near it passes.
// At y = 10.5 they get 128 and 127, at x = 10.25 they get 192 and 63. A line that ends on whole
// coordinates gives its end pixels half, 127.
TEST(SoftwareSurface, SmoothLinesShareTheirWeightBetweenNeighbours) {
    struct SWeight {
        int x, y;
        uint32_t alpha;
    };
    // A line from a point to itself puts both of its half-weight ends on one pixel, which makes
    // 127 + (128 * 127 >> 8) = 190. Huge and infinite ends must be cut without bending the line,
    // and no ink may appear behind the finite end.
    const struct {
        C2DFloatPoint from, to;
        std::vector<SWeight> weights;
    } cases[] = {
        {{2, 10}, {8, 10}, {{2, 10, 127}, {3, 10, 255}, {7, 10, 255}, {8, 10, 127}, {2, 11, 0}, {5, 11, 0}}},
        {{2, 10.5f}, {8, 10.5f}, {{5, 10, 128}, {5, 11, 127}, {2, 10, 63}, {8, 11, 63}}},
        {{10.25f, 8}, {10.25f, 2}, {{10, 5, 192}, {11, 5, 63}}},
        {{0, 0}, {8, 2}, {{1, 0, 192}, {1, 1, 63}, {2, 1, 127}, {4, 1, 255}, {4, 2, 0}}},
        {{5, 5}, {5, 5}, {{5, 5, 190}, {5, 6, 0}}},
        {{5, 5}, {FLT_MAX, FLT_MAX}, {{9, 9, 255}, {14, 14, 255}, {4, 4, 0}}},
        {{INFINITY, 3}, {4, 3}, {{9, 3, 255}, {3, 3, 0}}},
    };
    // Each line gets a clear canvas, so the alpha in the top byte is the weight of that line
    // alone.
    for (const auto& [from, to, weights] : cases) {
        CCanvas canvas(16, 16);
        canvas.surface->DrawLineF(from, to);
        for (const auto& [x, y, alpha] : weights)
            EXPECT_EQ(canvas.At(x, y) >> 24, alpha)
                << "line from " << from.x << ", " << from.y << " at " << x << ", " << y;
    }
}

TEST(SoftwareSurface, ASmoothLineDrawsTheSamePixelsWhenItsClipHugsThem) {
    const struct {
        C2DFloatPoint from, to;
    } cases[] = {{{3.3f, 4.6f}, {4.1f, 4.9f}},
                 {{3.5f, 3}, {9.25f, 6.75f}},
                 {{5.2f, 2.4f}, {4.6f, 9.9f}},
                 {{8, 5.5f}, {3, 5.5f}},
                 {{4, 4}, {4, 4}}};
    for (const auto& [from, to] : cases) {
        CCanvas free(14, 14);
        free.surface->DrawLineF(from, to);
        // The clip holds the ends too, so that nothing of the line is cut.
        C2DRectangle hug = GetInkBounds(free.bitmap);
        // The right and bottom sides of a rectangle are exclusive, hence the added 1. In the first
        // case the ends give the corners (3, 4) and (5, 5), a box two pixels wide and one high,
        // which is then joined to the bounds of the ink.
        hug.Union(
            C2DRectangle(C2DPoint(std::floor(std::min(from.x, to.x)), std::floor(std::min(from.y, to.y))),
                         C2DPoint(std::floor(std::max(from.x, to.x)) + 1, std::floor(std::max(from.y, to.y)) + 1)));
        CCanvas hugged(14, 14);
        hugged.surface->Clip(hug);
        hugged.surface->DrawLineF(from, to);
        EXPECT_EQ(ReadPixels(hugged.bitmap), ReadPixels(free.bitmap)) << from.x << ", " << from.y;
    }
}

// The clip is set before the translation, so it stays on fixed canvas pixels while the curve moves
// under it. Inside it each pixel must match the unclipped drawing, and outside it the first fill
// must survive.
TEST(SoftwareSurface, ACurveOfColumnStepsDrawsTheSamePixelsInsideAClipAsWithoutIt) {
    // Flat, rising and falling steps, a step of exactly a pixel, and steps that reach the canvas's and the clip's
    // edges.
    const std::vector<C2DFloatPoint> curve = {{0, 3},     {1, 3.25f}, {2, 4.25f}, {3, 4.25f}, {4, 5},  {5, 4.5f},
                                              {6, 5.5f},  {7, 6.5f},  {8, 7.4f},  {9, 8.3f},  {10, 9}, {11, 8.2f},
                                              {12, 7.2f}, {13, 8},    {14, 8.9f}, {15, 9}};
    // The shifts also push the curve off the canvas: the last sample lands on x = 17 with a shift
    // of 2, and the first on x = -1 with a shift of -1.
    for (const C2DVector shift : {C2DVector(0, 0), C2DVector(2, 1), C2DVector(-1, -2)}) {
        for (const C2DRectangle clip :
             {C2DRectangle(0, 0, 16, 10), C2DRectangle(2, 1, 12, 7), C2DRectangle(5, 4, 3, 3)}) {
            CCanvas clipped(16, 10);
            CCanvas whole(16, 10);
            for (CCanvas* canvas : {&clipped, &whole}) {
                canvas->surface->FillRectangle({0, 0, 16, 10});
                canvas->surface->SetPenColor(ToColor(0xFF40C0A0));
            }
            clipped.surface->Clip(clip);
            for (CCanvas* canvas : {&clipped, &whole}) {
                canvas->surface->Translate(shift);
                canvas->surface->DrawPolylineF(curve.data(), static_cast<int>(curve.size()));
            }
            const Pixels inside = ReadPixels(clipped.bitmap);
            const Pixels expected = ReadPixels(whole.bitmap);
            // Pixel 0 stands for the untouched fill. This works because the two smaller clips
            // leave out (0, 0), and because no pixel is outside the full one.
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 16; ++x)
                    EXPECT_EQ(inside[y * 16 + x], C2DPoint(x, y).IsInside(clip) ? expected[y * 16 + x] : inside[0])
                        << x << ", " << y << " shifted " << shift.dx << ", " << shift.dy;
        }
    }
}

TEST(SoftwareSurface, ACurveDrawsItsSteepAndUnevenSegmentsAsItsLinesOneByOne) {
    // Each step here either rises or falls by more than a pixel a column, or has an end between
    // two columns. Such steps must come out as separate lines, with their end weights added up at
    // the joints.
    const std::vector<C2DFloatPoint> curve = {{1, 3},       {2, 5.25f}, {3, 1.5f}, {4, 8.75f}, {4.5f, 7},
                                              {5.5f, 6.8f}, {6, 6.9f},  {7, 3},    {8, 0.4f}};
    std::vector<C2DFloatPoint> segments;
    for (size_t index = 1; index < curve.size(); ++index)
        segments.insert(segments.end(), {curve[index - 1], curve[index]});
    for (const C2DRectangle clip : {C2DRectangle(0, 0, 10, 10), C2DRectangle(2, 1, 5, 7)}) {
        CCanvas joined(10, 10);
        CCanvas apart(10, 10);
        for (CCanvas* canvas : {&joined, &apart}) {
            canvas->surface->FillRectangle({0, 0, 10, 10});
            canvas->surface->SetPenColor(ToColor(0xFF40C0A0));
            canvas->surface->Clip(clip);
        }
        joined.surface->DrawPolylineF(curve.data(), static_cast<int>(curve.size()));
        // The count is of points, not of segments: nine samples make eight segments and sixteen
        // points.
        apart.surface->DrawSegmentsF(segments.data(), static_cast<int>(segments.size()));
        EXPECT_EQ(ReadPixels(joined.bitmap), ReadPixels(apart.bitmap)) << clip.size.width;
    }
}

// Here the joints must not show. Drawn one by one, two level steps would each leave a half-weight
// end on the shared pixel, 190 together, where the single line has 255. Steps of one whole column
// that rise or fall by at most a pixel therefore have to give their joints full weight.
TEST(SoftwareSurface, ACurveSampledOnceAColumnDrawsTheStraightLineThroughItsSamples) {
    // Slopes of whole sixty-fourths, so that the line's sum of its gradient and the samples meet exactly.
    for (const float slope : {0.0f, 1 / 64.0f, -3 / 64.0f, 0.25f, -0.5f, 1.0f}) {
        for (const float start : {2.0f, 2.5f, 2.75f}) {
            CCanvas curve(16, 24);
            CCanvas line(16, 24);
            std::vector<C2DFloatPoint> samples;
            // The heights stay between 2 + 4 - 5 = 1 and 2.75 + 4 + 10 = 16.75, so the canvas of
            // 24 rows cuts nothing off.
            for (int column = 2; column <= 12; ++column)
                samples.push_back({float(column), start + 4 + slope * float(column - 2)});
            for (CCanvas* canvas : {&curve, &line})
                canvas->surface->SetPenColor(ToColor(0xFFFFFFFF));
            curve.surface->DrawPolylineF(samples.data(), static_cast<int>(samples.size()));
            line.surface->DrawLineF(samples.front(), samples.back());
            EXPECT_EQ(ReadPixels(curve.bitmap), ReadPixels(line.bitmap)) << slope << " from " << start;
        }
    }
}

TEST(SoftwareSurface, BlendingFieldsTogetherGivesEachFieldsOwnResult) {
    for (uint32_t from = 0; from < 256; from += 5)
        for (uint32_t to = 0; to < 256; to += 3)
            for (int weight = 0; weight <= 255; ++weight) {
                // The three fields hold different values, so that a carry from one into the next
                // would show in the result.
                const uint32_t old = from << 16 | (255 - from) << 8 | (from ^ 0x5A);
                const uint32_t pen = to << 16 | (to ^ 0xA5) << 8 | (255 - to);
                ASSERT_EQ(BlendBytes(old, pen, weight), BlendColor(old, pen, weight, 8)) << from << " to " << to;
                // Alpha beside the colour, and a second blend over the first.
                const uint32_t alpha = from ^ 0xC3;
                // The shift divides by 256 and not by 255, so blending onto an opaque pixel can
                // lower its alpha: a weight of 128 gives 128 + (127 * 255 >> 8) = 254.
                const uint32_t once = (weight + ((255 - weight) * alpha >> 8)) << 24 | BlendColor(old, pen, weight, 8);
                const CDIB32BGRIterator::Ink ink = CDIB32BGRIterator::ToInk(0xFF000000 | pen);
                ASSERT_EQ(CDIB32BGRIterator::Blend(alpha << 24 | old, ink, weight), once) << from;
                // Blending twice starts the second time from the alpha and colour that the first
                // left. It is not one blend of double weight.
                const uint32_t twice =
                    (weight + ((255 - weight) * (once >> 24) >> 8)) << 24 | BlendColor(once, pen, weight, 8);
                ASSERT_EQ(CDIB32BGRIterator::Blend<2>(alpha << 24 | old, ink, weight), twice) << from;
            }
}

TEST(SoftwareSurface, SmoothPointsSpreadInsideTheBorderOfTheClip) {
    CCanvas canvas(8, 8);
    canvas.surface->FillRectangle({0, 0, 8, 8});
    canvas.surface->SetPenColor(ToColor(kWhite));
    const C2DFloatPoint points[] = {{1, 1}, {4.5f, 4}, {0, 5}, {5, 7}};
    canvas.surface->DrawPointsF(points, 4);
    EXPECT_EQ(canvas.At(1, 1), 0xFFFEFEFEu);
    // This neighbour gets a weight of 0 from the point at (1, 1), but being blended at all takes
    // its alpha from 255 to 255 * 255 >> 8 = 254.
    EXPECT_EQ(canvas.At(2, 2), 0xFE000000u);
    EXPECT_EQ(canvas.At(4, 4), 0xFE7E7E7Eu);
    EXPECT_EQ(canvas.At(5, 4), 0xFE7E7E7Eu);
    // Points in the first column or the last row are left out whole. Even a weight of 0 would have
    // lowered the alpha here.
    EXPECT_EQ(canvas.At(0, 5), kBlack);
    EXPECT_EQ(canvas.At(5, 7), kBlack);
}

TEST(SoftwareSurface, NoCoordinateReachesOutsideTheClip) {
    // The lengths of these two arrays, 7 and 4, are repeated as divisors in the lambdas below and
    // must change with them.
    const float wild[] = {NAN, INFINITY, -INFINITY, FLT_MAX, -FLT_MAX, 1e20f, -3e6f};
    const int far[] = {INT_MIN, INT_MAX, 70000, -70000};
    std::mt19937 random(1);
    // Four values in five lie from -4 to 15.99, on the canvas or just around it, and the fifth
    // comes from the wild ones.
    const auto real = [&] { return random() % 5 ? static_cast<float>(random() % 2000) / 100 - 4 : wild[random() % 7]; };
    const auto whole = [&] { return random() % 4 ? static_cast<int>(random() % 20) - 4 : far[random() % 4]; };

    for (const C2DRectangle clip :
         {C2DRectangle(0, 0, 12, 9), C2DRectangle(3, 2, 5, 4), C2DRectangle(4, 4, 1, 1), C2DRectangle()}) {
        CCanvas canvas(12, 9);
        canvas.surface->Clip(clip);
        canvas.surface->Translate({1, -1});
        for (int round = 0; round < 5000; ++round) {
            canvas.surface->DrawLineF({real(), real()}, {real(), real()});
            canvas.surface->DrawPointF({real(), real()});
            canvas.surface->DrawLine({whole(), whole()}, {whole(), whole()});
            canvas.surface->DrawPoint({whole(), whole()});
        }
        // Equal bounds ask for more than staying inside: the strokes must also reach each side of
        // the clip. For the empty clip they mean that nothing was drawn.
        EXPECT_EQ(GetInkBounds(canvas.bitmap), clip);
    }
}

TEST(SoftwareSurface, AVeryLongLineKeepsItsCourse) {
    CCanvas canvas(3, 3);
    // The ends are 4,000,000,000 apart both ways, more than a 32-bit int can hold, so their
    // distance must be computed in something wider.
    canvas.surface->DrawLine({-2000000000, -2000000000}, {2000000000, 2000000000});
    EXPECT_EQ(canvas.GetSketch(), (Sketch{"K..", ".K.", "..K"}));
}

TEST(SoftwareSurface, EveryPixelFormatTakesFillsLinesAndBlends) {
    using Platform::EPixelFormat;
    // With five bits a channel the blend gives 31 * 128 >> 8 = 15, which widens to 123, or 0x7B.
    // Eight bits give 255 * 128 >> 8 = 127, or 0x7F. Argb32 also stores the alpha, which the blend
    // lowers to 0xFE.
    const std::pair<EPixelFormat, uint32_t> halfWhiteOnBlack[] = {{EPixelFormat::Gray8, 0xFF7F7F7F},
                                                                  {EPixelFormat::Rgb555, 0xFF7B7B7B},
                                                                  {EPixelFormat::Bgr24, 0xFF7F7F7F},
                                                                  {EPixelFormat::Argb32, 0xFE7F7F7F}};
    for (const auto& [format, half] : halfWhiteOnBlack) {
        // A row is 20 bytes, enough for five pixels of four bytes. The narrower formats use the
        // start of each row and keep the same stride.
        uint32_t memory[4][5] = {};
        const std::unique_ptr<IDrawSurface> surface(CreateSurfaceForContext(Platform::CDrawContext::CreateForBitmap(
            {reinterpret_cast<uint8_t*>(memory), 5, 4, sizeof memory[0], format})));
        surface->GetNativeContext()->FlipVertically(4);
        surface->FillRectangle({0, 0, 5, 4});
        surface->SetPenColor(ToColor(kWhite));
        surface->DrawLine({0, 0}, {2, 0});
        surface->DrawLineF({0, 2.5f}, {4, 2.5f});
        surface->SetFillColor(ToColor(kWhite));
        surface->FillRectangle({4, 0, 1, 2});
        EXPECT_EQ(ToSketch(*surface->GetBitmap()), (Sketch{"WWWKW", "KKKKW", "?????", "?????"}));
        EXPECT_EQ(ReadPixel(*surface->GetBitmap(), 2, 2), half);
    }
}

TEST(DrawSurface, NativePensGoThroughPixelCentres) {
    CCanvas canvas(6, 4);
    CDrawSurface surface(Platform::Retained(canvas.bitmap.GetNativeBitmap()));
    surface.SetPenColor(ToColor(kGreen));
    // Two of the points are as far out as an int allows, and the visible part must still be in
    // place. A pen running along the edges of pixels would share its ink between two rows, and the
    // straight parts would not be pure green.
    const C2DPoint corner[] = {{INT_MIN, 1}, {3, 1}, {3, INT_MAX}};
    surface.DrawPolyline(corner, 3);
    // An end that is not a number must leave no ink, so row 0 stays clear.
    surface.DrawLineF({NAN, 0}, {5, 0});
    surface.DrawPoint({5, 3});
    EXPECT_EQ(canvas.GetSketch(), (Sketch{"......", "GGG?..", "...G..", "...G.?"}));

    surface.Translate({-2, 1});
    EXPECT_EQ(surface.GetOrigin(), C2DVector(2, -3));
}

TEST(DrawSurface, SegmentsDrawAsTheirLinesOneByOneOnEverySurface) {
    // Both lists have an odd length, so their last point has no partner and must be ignored. The
    // second pair is a segment without length, and the fourth crosses the clip from side to side.
    const C2DPoint ends[] = {{1, 6}, {1, 1}, {3, 6}, {3, 6}, {9, 2}, {4, 4}, {-3, 0}, {12, 7}, {6, 0}};
    const C2DFloatPoint smooth[] = {{1.5f, 6}, {1.2f, 0.7f}, {7.3f, 1.1f}, {2.6f, 5.4f}, {6, 0}};
    const auto stroke = [](IDrawSurface& surface, bool together, const auto& points, auto segments, auto line) {
        if (together)
            return (surface.*segments)(points, static_cast<int>(std::size(points)));
        for (size_t index = 1; index < std::size(points); index += 2)
            (surface.*line)(points[index - 1], points[index]);
    };
    const auto drawBoth = [&](IDrawSurface& surface, bool together) {
        surface.Clip({0, 0, 9, 7});
        surface.SetPenColor(ToColor(kRed));
        stroke(surface, together, ends, &IDrawSurface::DrawSegments, &IDrawSurface::DrawLine);
        surface.SetPenColor(ToColor(kBlue));
        stroke(surface, together, smooth, &IDrawSurface::DrawSegmentsF, &IDrawSurface::DrawLineF);
    };
    for (const bool native : {false, true}) {
        CCanvas apart(10, 8);
        CCanvas together(10, 8);
        for (CCanvas* canvas : {&apart, &together}) {
            CDrawSurface cairo(Platform::Retained(canvas->bitmap.GetNativeBitmap()));
            drawBoth(native ? cairo : *canvas->surface, canvas == &together);
        }
        // Two blank canvases would agree as well, so there has to be ink before the comparison
        // means anything.
        EXPECT_NE(GetInkBounds(together.bitmap), C2DRectangle()) << native;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(together.At(x, y), apart.At(x, y)) << x << ", " << y << (native ? " native" : " software");
    }
}

TEST(DrawSurface, PicturesAreDrawnUprightWholeCroppedOrStretched) {
    const auto image = MakeImage({"RG", "BW"});
    CCanvas canvas(7, 3);
    canvas.surface->DrawImage(*image, {0, 0}, {0, 1}, {2, 2});
    canvas.surface->DrawImage(*image, {1, 0}, {2, 0}, {1, 2});
    // This call has no width and the next starts beyond the picture's two columns, so neither
    // draws.
    canvas.surface->DrawImage(*image, {0, 0}, {3, 0}, {0, 2});
    canvas.surface->DrawImage(*image, {2, 0}, {3, 0}, {1, 1});
    // Two columns are asked for from x = 1, where the picture has only one left. That one is
    // stretched over both, so (3, 2) and (4, 2) are white.
    canvas.surface->DrawImage(*image, {1, 1}, {3, 2}, {2, 1});
    canvas.surface->DrawImageInRect(*image, {0, 1, 1, 1}, {5, 0, 2, 3});
    EXPECT_EQ(canvas.GetSketch(), (Sketch{"..G..BB", "RGW..BB", "BW.WWBB"}));

    CCanvas copy(4, 2);
    copy.surface->DrawBitmap(canvas.bitmap, {0, 1}, {0, 0}, {2, 2});
    copy.surface->DrawBitmapInRect(canvas.bitmap, {2, 0, 1, 1}, {2, 0, 2, 1});
    copy.surface->DrawBitmapAlpha(canvas.bitmap, {0, 1}, {3, 1}, {1, 1}, 128);
    copy.surface->DrawBitmap(CDIBBitmap({}, 32), {}, {}, {4, 2});
    EXPECT_EQ(copy.GetSketch(), (Sketch{"RGGG", "BW.?"}));
    EXPECT_EQ(copy.At(3, 1), 0x80800000u);

    // Source and target overlap. Copying from the left, pixel by pixel, would read what it had
    // just written and give RRRR, so the row must be taken as it was before.
    copy.surface->DrawBitmap(copy.bitmap, {0, 0}, {1, 0}, {3, 1});
    EXPECT_EQ(copy.GetSketch()[0], "RRGG");
}

/// Red above blue.
struct CTwoRowLayer : ILayer {
    // The native context counts rows from the bottom, so y = 1 is the upper of the two.
    CTwoRowLayer() {
        native->GetContext().SetFillColor({1, 0, 0});
        native->GetContext().FillRect({0, 1, 1, 1});
        native->GetContext().SetFillColor({0, 0, 1});
        native->GetContext().FillRect({0, 0, 1, 1});
    }

    const Platform::CNativeLayer* GetNativeLayer() const override { return native.get(); }
    C2DSize GetSize() const override { return GetLayerSize(native.get()); }

    Platform::TCountedPtr<Platform::CNativeLayer> native{Platform::CNativeLayer::Create(1, 2)};
};

TEST(DrawSurface, LayersAreUprightExceptInARectangle) {
    const CTwoRowLayer layer;
    CCanvas canvas(3, 2);
    canvas.surface->DrawLayerAlpha(layer, {0, 0}, 64);
    canvas.surface->DrawLayer(layer, {1, 0});
    canvas.surface->DrawLayerInRect(layer, {2, 0, 1, 2});
    // An alpha of 64 scales the colour as well, hence 0x40 in both bytes. The last column is blue
    // above red: the call with a rectangle draws the layer upside down, and the test holds it to
    // that.
    EXPECT_EQ(ReadPixels(canvas.bitmap), (Pixels{0x40400000, kRed, kBlue, 0x40000040, kBlue, kRed}));
}

TEST(DrawSurface, ADetachedContextStaysAliveAndUntouched) {
    CDIBBitmap bitmap({3, 3}, 32);
    std::unique_ptr<IAdaptedDrawSurface> surface(CreateSurfaceForContext(bitmap.GetNativeBitmap()));
    EXPECT_EQ(surface->GetBitmap()->GetPixels(), bitmap.GetPixels());
    EXPECT_EQ(surface->GetBitmap(), surface->GetBitmap());

    // From here on the surface has no context, so drawing does nothing and it has no bitmap to
    // return.
    EXPECT_EQ(surface->DetachContext(), bitmap.GetNativeBitmap());
    surface->DrawLine({0, 0}, {2, 2});
    surface->DrawPointF({1, 1});
    surface->FillRectangle({0, 0, 3, 3});
    EXPECT_EQ(surface->GetBitmap(), nullptr);
    surface.reset();
    EXPECT_TRUE(GetInkBounds(bitmap).IsEmpty());
    // The one reference left is the bitmap's own, so the surface and the detached result have
    // given theirs back.
    EXPECT_EQ(bitmap.GetNativeBitmap()->GetRetainCount(), 1);
    EXPECT_EQ(CreateSurfaceForContext(nullptr), nullptr);
}

} // namespace
} // namespace Quarx::Graphics
