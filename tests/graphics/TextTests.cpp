/*
 * These tests check fonts, the text that surfaces draw with them, and the drawer that fits a text
 * into its box. Real glyphs are judged mainly by the bounds of their ink, since their exact pixels
 * depend on the font. For the cutting of texts, two surfaces override the drawing call and keep
 * the string instead, and one of them also replaces measuring with a fixed width a character. A
 * slow search supplies the expected cuts for real glyphs. Texts are UTF-8, so a cut must not split
 * the bytes of a character.
 */
#include "foundation/text/Abbreviation.h"
#include "graphics/bitmaps/BitmapContext.h"
#include "graphics/drawers/TextDrawer.h"
#include "graphics/fonts/SharedFont.h"
#include "graphics/surfaces/DrawSurface.h"
#include "platform/graphics/Counted.h"
#include "tests/support/graphics/Pictures.h"
#include "tests/support/graphics/RedrawRecorder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace Quarx::Graphics {
namespace {

using namespace Core;
using namespace Testing;

using namespace Core::Align;

// The native size is three quarters of the height, so 24 gives 18. The escapement is in degrees
// and turns the text counter-clockwise: at 90 it reads upwards.
CSharedFont MakeFont(float escapement = 0) {
    CSharedFont font(GetFontManager());
    font.SetFace("DejaVu Sans");
    font.SetHeight(24);
    font.SetEscapement(escapement);
    return font;
}

// Drawing on a canvas larger than the box lets the bounds show text that has left its box.
C2DRectangle DrawInBox(const char* text, const IFont& font, const C2DRectangle& box, const CTextFormat& format) {
    CCanvas canvas(200, 200);
    canvas.surface->SetFont(font);
    canvas.surface->DrawRotatedText(text, box, format);
    return GetInkBounds(canvas.bitmap);
}

bool Encloses(const C2DRectangle& outer, const C2DRectangle& inner) {
    // Empty ink counts as not enclosed, so a text that was never drawn cannot pass.
    return !inner.IsEmpty() && outer.Intersect(inner) == inner;
}

TEST(Font, DescriptionsSurviveTheWayToANativeFontAndBack) {
    // Of these weights only 700 comes back as bold. Both 600 and 800 return as 400, so a weight is
    // not rounded to the nearer one.
    const std::pair<int, int> weights[] = {{400, 400}, {600, 400}, {700, 700}, {800, 400}};
    for (const auto& [asked, served] : weights) {
        CFont font;
        font.SetFace("DejaVu Serif");
        font.SetHeight(17);
        font.SetWeight(asked);
        font.SetItalic(true);
        EXPECT_EQ(font.GetNativeFont()->GetSize(), 12.75);
        // Detaching hands the native font over and leaves none behind, so everything read back
        // below comes from the native font alone.
        const CFont read(font.DetachNativeFont());
        EXPECT_EQ(font.GetNativeFont(), nullptr);
        EXPECT_STREQ(read.GetFace(), "DejaVu Serif");
        EXPECT_EQ(read.GetHeight(), 17);
        EXPECT_EQ(read.GetWeight(), served);
        EXPECT_TRUE(read.IsItalic());
    }
    EXPECT_EQ(GetDefaultFontDescription().GetHeight(), 17);
    EXPECT_EQ(GetDefaultFontDescription().GetQuality(), kFontQualityClearType);
}

TEST(Font, OnlyRealChangesNotifyAndRemakeTheNativeFont) {
    CFont font(MakeFont());
    int changes = 0;
    const CConnection connection(font.GetChangeEvent(), [&] { ++changes; });
    // Holding a reference keeps the first native font alive, so that no later one can take its
    // address and make the pointer comparisons meaningless.
    const Platform::TCountedPtr<Platform::CNativeFont> first(Platform::Retained(font.GetNativeFont()));
    // Setting the height it already has, or copying an equal description, must neither notify nor
    // replace the native font.
    font.SetHeight(24);
    font.CopyFromFont(MakeFont());
    EXPECT_EQ(font.GetNativeFont(), first.get());

    font.Reset();
    EXPECT_EQ(changes, 1);
    EXPECT_NE(font.GetNativeFont(), first.get());
    // Only the test's own reference remains, so the font has let go of the one it replaced.
    EXPECT_EQ(first->GetRetainCount(), 1);
    // The byte 0xFF never occurs in UTF-8, and a face with such a name gets no native font.
    font.SetFace("\xFF");
    EXPECT_EQ(font.GetNativeFont(), nullptr);
}

TEST(Font, SharedFontsHoldOneNativeFontUntilTheLastLetsGo) {
    // NaN is not equal to itself, so a plain comparison of descriptions would never find the font
    // to share.
    for (const float escapement : {0.0f, NAN}) {
        CSharedFont first = MakeFont(escapement);
        std::unique_ptr<IFont> second(first.Clone());
        // Underline and quality may differ between two fonts that share one native font, while a
        // new height parts them.
        second->SetUnderline(true);
        second->SetQuality(kFontQualityNoAntiAlias);
        const Platform::TCountedPtr<Platform::CNativeFont> native(Platform::Retained(first.GetNativeFont()));
        EXPECT_EQ(second->GetNativeFont(), native.get());

        first.SetHeight(30);
        EXPECT_NE(first.GetNativeFont(), native.get());
        // The two references are the test's and the one behind the second font. Once that font
        // changes and goes, only the test's is left, so nothing else keeps an unused native font
        // alive.
        EXPECT_EQ(native->GetRetainCount(), 2);
        second->SetHeight(30);
        second.reset();
        EXPECT_EQ(native->GetRetainCount(), 1);
        EXPECT_EQ(first.GetNativeFont()->GetSize(), 22.5);
    }
}

TEST(Text, GlyphsAreUprightInThePenColourInsideTheMeasuredExtent) {
    const CSharedFont font = MakeFont();
    const C2DRectangle box({10, 20}, ComputeTextExtent("Tea", &font, nullptr));
    CCanvas canvas(80, 60);
    canvas.surface->SetFont(font);
    canvas.surface->SetPenColor(ToColor(kRed));
    canvas.surface->DrawText("Tea", box.origin);
    const C2DRectangle ink = GetInkBounds(canvas.bitmap);
    // The box is widened by one pixel on the left, for ink that slightly overhangs the start of
    // the text.
    EXPECT_TRUE(Encloses({9, 20, box.size.width + 1, box.size.height}, ink));
    EXPECT_GT(ink.size.width, box.size.width * 3 / 4);
    EXPECT_GT(canvas.At(12, ink.origin.y + 1) & 0xFFFFFF, 0x100000u) << "the bar of the T";
    // Column 12 lies under the left arm of the T, beside its stem. It has ink at the top and none
    // at the bottom, which would be the other way round in an upside-down text.
    EXPECT_EQ(canvas.At(12, ink.GetBottom() - 1), kClear);

    // With opaque text a blank still paints its background, which makes the measured extent
    // visible as ink.
    canvas.surface->SetTransparentText(false);
    canvas.bitmap.Clear();
    canvas.surface->DrawText(" ", box.origin);
    EXPECT_EQ(GetInkBounds(canvas.bitmap), C2DRectangle(box.origin, canvas.surface->GetTextExtent(" ")));
}

TEST(Text, StylesOfTheFontShow) {
    const CTextFormat format;
    const C2DRectangle box(0, 0, 200, 40);
    CSharedFont font = MakeFont();
    const C2DRectangle plain = DrawInBox("Mean", font, box, format);
    font.SetUnderline(true);
    EXPECT_GT(DrawInBox("Mean", font, box, format).GetBottom(), plain.GetBottom());
    font = MakeFont();
    font.SetWeight(kFontWeightBold);
    EXPECT_GT(DrawInBox("Mean", font, box, format).size.width, plain.size.width);

    font.SetQuality(kFontQualityNoAntiAlias);
    CCanvas canvas(80, 30);
    canvas.surface->SetFont(font);
    canvas.surface->DrawText("Mean", {0, 0});
    const Pixels pixels = ReadPixels(canvas.bitmap);
    // Exactly two values, clear and black, mean that no pixel is partly covered.
    EXPECT_EQ(std::set(pixels.begin(), pixels.end()), (std::set{kClear, kBlack}));
}

// Smoothing is the font's, for its own glyphs only: a line drawn after text of a sharp font is the line drawn before.
TEST(Text, TextOfASharpFontLeavesTheSmoothingOfLinesAsItWas) {
    CSharedFont font = MakeFont();
    font.SetQuality(kFontQualityNoAntiAlias);
    const auto drawLines = [](IDrawSurface& surface) {
        surface.SetPenColor(ToColor(kRed));
        surface.DrawLineF({2.5F, 3.25F}, {77.5F, 21.75F});
        surface.DrawLine({3, 28}, {76, 9});
    };
    // Lines in a bitmap have a pen of their own, so the surface of a window's context draws them here.
    const auto surfaceOf = [](const CCanvas& canvas) {
        return CDrawSurface(Platform::Retained(AsBitmapContext(canvas.bitmap.GetNativeBitmap())));
    };
    const CCanvas before(80, 30);
    CDrawSurface beforeSurface = surfaceOf(before);
    drawLines(beforeSurface);
    for (const bool inABox : {false, true}) {
        const char* what = inABox ? "text in a box" : "text";
        CCanvas after(80, 30);
        CDrawSurface afterSurface = surfaceOf(after);
        afterSurface.SetFont(font);
        if (inABox)
            afterSurface.DrawRotatedText("Mean", {0, 0, 80, 30}, {});
        else
            afterSurface.DrawText("Mean", {0, 0});
        // Without this check the test would also pass if the text had not been drawn and so had no
        // chance to change the smoothing.
        EXPECT_NE(ReadPixels(after.bitmap), Pixels(80 * 30, kClear)) << what;
        // The text is wiped from the bitmap but the surface is kept, so that only state left
        // behind by the text could alter the lines.
        after.bitmap.Clear();
        drawLines(afterSurface);
        EXPECT_EQ(ReadPixels(after.bitmap), ReadPixels(before.bitmap)) << what;
    }
}

TEST(Text, FollowsAlignmentAndRotation) {
    // Column and row name a cell of 60 by 60 in the box, which is divided three by three. At 90
    // degrees a text aligned to the top left is expected in column 0 and row 2, the cell (10, 130,
    // 60, 60), as it starts at the bottom and runs upwards.
    const struct {
        float angle;
        EVAlign vertical;
        EHAlign horizontal;
        int column, row;
    } cases[] = {{0, kTop, kLeft, 0, 0},        {0, kVCenter, kHCenter, 1, 1}, {0, kBottom, kRight, 2, 2},
                 {0, kTop, kRight, 2, 0},       {90, kTop, kLeft, 0, 2},       {180, kTop, kLeft, 2, 2},
                 {270, kTop, kLeft, 2, 0},      {-90, kBottom, kLeft, 0, 0},   {30, kVCenter, kHCenter, 1, 1},
                 {45, kVCenter, kHCenter, 1, 1}};
    for (const auto& [angle, vertical, horizontal, column, row] : cases) {
        const C2DRectangle ink =
            DrawInBox("Left", MakeFont(angle), {10, 10, 180, 180}, {CTextFormat::kSingleLine, vertical, horizontal});
        EXPECT_TRUE(Encloses({10 + 60 * column, 10 + 60 * row, 60, 60}, ink)) << angle << " degrees";
    }
}

TEST(Text, TurnedTextFillsItsMeasuredExtent) {
    const CSharedFont level = MakeFont();
    const CSharedFont upward = MakeFont(90);
    const C2DSize size = ComputeTextExtent("Position", &level, nullptr);
    // A quarter turn swaps the two sides of the extent.
    EXPECT_EQ(ComputeTextExtent("Position", &upward, nullptr), C2DSize(size.height, size.width));
    for (const float angle : {20.0f, 90.0f, 160.0f, 200.0f, 300.0f}) {
        const CSharedFont font = MakeFont(angle);
        const C2DRectangle box({30, 40}, ComputeTextExtent("Position", &font, nullptr));
        EXPECT_TRUE(Encloses(box, DrawInBox("Position", font, box, {}))) << angle;
    }
}

TEST(Text, NothingIsDrawnWithoutAFontOrASingleLineOfUtf8) {
    const C2DRectangle box(0, 0, 40, 20);
    const CTextFormat multiLine{CTextFormat::kWordBreak};
    CCanvas canvas(40, 20);
    IDrawSurface& surface = *canvas.surface;
    // Opaque text would paint a background too, so a blank canvas shows that these calls were
    // dropped entirely.
    surface.SetTransparentText(false);
    // This call has to come before the font is set, as it tests drawing without one.
    surface.DrawText("a", {});
    surface.SetFont(MakeFont());
    surface.DrawRotatedText("a", box, multiLine);
    // 0xC3 opens a sequence of two bytes and the second is absent, so the text is not valid UTF-8.
    surface.DrawRotatedText("a\xC3", box, {});
    surface.DrawText(nullptr, {});
    EXPECT_TRUE(GetInkBounds(canvas.bitmap).IsEmpty());
    EXPECT_EQ(surface.GetTextExtentEx("a", multiLine, 100), C2DSize());
    EXPECT_EQ(surface.GetTextExtent("a\xC3"), C2DSize());
}

TEST(Text, AbsurdFontsLeaveTheSurfaceUsable) {
    CCanvas canvas(2, 1);
    for (const auto& [height, angle] : {std::pair(2000000000, 0.0f), std::pair(-5, NAN), std::pair(10, INFINITY)}) {
        CSharedFont font = MakeFont(angle);
        font.SetHeight(height);
        canvas.surface->SetFont(font);
        canvas.surface->GetTextExtent("W");
        canvas.surface->DrawRotatedText("W", {0, 0, 2, 1}, {});
    }
    // The fill comes after all the fonts, to show that none of them has left the surface unable to
    // draw.
    canvas.surface->SetFillColor(ToColor(kGreen));
    canvas.surface->FillRectangle({0, 0, 2, 1});
    EXPECT_EQ(canvas.GetSketch(), Sketch{"GG"});
}

/// Measures ten pixels a character and keeps the text that it is asked to draw.
struct CFixedWidthSurface : CDrawSurface {
    CFixedWidthSurface() : CDrawSurface(nullptr) {}

    C2DSize MeasureText(const char* text) const override {
        // Bytes of the form 10xxxxxx continue a character and are not counted. The six bytes of
        // "µs→" are three characters, or 30 pixels.
        const auto startsCharacter = [](char byte) { return (byte & 0xC0) != 0x80; };
        ++measured;
        return {10 * static_cast<int>(std::ranges::count_if(std::string_view(text), startsCharacter)), 10};
    }

    void DrawRotatedText(const char* text, const C2DRectangle&, const CTextFormat&) override { drawn = text; }

    std::string drawn;
    mutable int measured = 0;
};

/// Measures real glyphs and keeps the text that it is asked to draw.
struct CRecordingSurface : CDrawSurface {
    explicit CRecordingSurface(const CDIBBitmap& bitmap) : CDrawSurface(Platform::Retained(bitmap.GetNativeBitmap())) {}

    void DrawRotatedText(const char* text, const C2DRectangle&, const CTextFormat&) override { drawn = text; }

    std::string drawn;
};

/// The longest cut that fits, found by dropping one character after the other: what the drawer must still draw.
std::string FitByDroppingCharacters(const IDrawSurface& surface, const std::string& whole, int mode, int width) {
    // Shortens a text to a number of bytes and then drops a last character that was cut in two.
    // For "µs→" cut to five bytes, the arrow's first byte asks for three and only two are there,
    // so the text goes back to its three bytes "µs".
    const auto cut = [](std::string text, size_t length) {
        text.resize(std::min(text.size(), length));
        // A sequence's first byte tells its length in its leading ones; the bytes after it begin with 10.
        size_t start = text.size();
        while (start > 0 && (text[start - 1] & 0xC0) == 0x80)
            --start;
        // The count is 0 for an ASCII byte, 2 for 0xC2 and 3 for 0xE2. An ASCII byte is therefore
        // never taken for an incomplete character.
        const auto needed = start > 0 ? static_cast<size_t>(std::countl_one(uint8_t(text[start - 1]))) : 0;
        if (needed > text.size() - start + 1)
            text.resize(start - 1);
        return text;
    };
    std::string kept = whole;
    std::string shown = whole;
    // Each round allows one byte less than was kept, so the loop ends at the latest with nothing
    // kept. In ellipsis mode the three dots then remain, even where they are too wide themselves.
    while (!kept.empty() && surface.GetTextExtent(shown.c_str()).width > width) {
        const size_t length = kept.size() - 1;
        // Each round starts again from the whole text, because a shorter abbreviation need not be
        // the beginning of a longer one.
        kept = mode == kTextFitAbbreviate
                   ? cut(CoreUtilities::AbbreviateText(whole.c_str(), static_cast<int>(length), true).c_str(), length)
                   : cut(whole, length);
        shown = mode == kTextFitEllipsis ? kept + "..." : kept;
    }
    return shown;
}

TEST(TextDrawer, CutsATextThatIsTooWide) {
    // At ten pixels a character, 85 has room for eight: "Abs Thre". The ellipsis counts too, so 80
    // leaves five characters before the dots. A text exactly as wide as its box, 130, is left
    // alone, a mode without a meaning, 7, cuts nothing, and a null text is drawn as an empty one.
    const struct {
        const char* text;
        int mode, width;
        const char* drawn;
    } cases[] = {
        {"Abs Threshold", kTextFitNone, 80, "Abs Threshold"},
        {"Abs Threshold", 7, 80, "Abs Threshold"},
        {"Abs Threshold", kTextFitEllipsis, 130, "Abs Threshold"},
        {"Abs Threshold", kTextFitTruncate, 85, "Abs Thre"},
        {"Abs Threshold", kTextFitEllipsis, 80, "Abs T..."},
        {"Abs Threshold", kTextFitAbbreviate, 80, "AbsThrsd"},
        {"Gain", kTextFitTruncate, 5, ""},
        {"Gain", kTextFitEllipsis, 5, "..."},
        {"Gain", kTextFitAbbreviate, 5, ""},
        {"µs→éé→é", kTextFitTruncate, 30, "µs→"},
        {"µs→éé→é", kTextFitEllipsis, 60, "µs→..."},
        {"µs→éé→é", kTextFitAbbreviate, 30, "µ→é"},
        {nullptr, kTextFitEllipsis, 0, ""},
    };
    for (const auto& [text, mode, width, drawn] : cases) {
        const TValue<const char*> source(text);
        CTextDrawer drawer(source);
        drawer.SetFitMode(mode);
        drawer.SetSize({width, 10});
        CFixedWidthSurface surface;
        drawer.Draw(surface, nullptr);
        EXPECT_EQ(surface.drawn, drawn) << "mode " << mode << ", width " << width;
    }
}

TEST(TextDrawer, FitsWhatDroppingOneCharacterAfterTheOtherFitsInRealGlyphs) {
    CDIBBitmap bitmap({10, 10}, 32);
    CRecordingSurface surface(bitmap);
    // The reference search measures with this surface, so it needs the same font as the drawer,
    // set below.
    surface.SetFont(MakeFont());
    // The texts include pairs that a font may kern and letters that it may join, so a width need
    // not be the sum of its characters' widths. Others have characters of several bytes.
    for (const char* text : {"Abs Threshold", "Stéréo → Position Average", "AVAWAy To. Wa ffi fl", "µs→éé→é xyz"}) {
        const TValue<const char*> source(text);
        CTextDrawer drawer(source);
        drawer.SetFont(MakeFont());
        drawer.SetAutoSizeBoth(false);
        for (const int mode : {kTextFitTruncate, kTextFitEllipsis, kTextFitAbbreviate}) {
            drawer.SetFitMode(mode);
            for (int width = 0; width <= 330; width += 3) {
                drawer.SetSize({width, 30});
                drawer.Draw(surface, nullptr);
                EXPECT_EQ(surface.drawn, FitByDroppingCharacters(surface, text, mode, width))
                    << text << ", mode " << mode << ", width " << width;
            }
        }
    }
}

TEST(TextDrawer, ALongTextIsFittedInAFewMeasurements) {
    // Halving a range of 32,000 takes about fifteen steps, as 2^15 is 32,768. The limit of 20
    // measurements leaves room for that but not for trying one length after the other.
    const std::string name(32'000, 'n');
    const TValue<const char*> source(name.c_str());
    for (const int mode : {kTextFitTruncate, kTextFitEllipsis, kTextFitAbbreviate}) {
        CTextDrawer drawer(source);
        drawer.SetFitMode(mode);
        drawer.SetSize({95, 10});
        CFixedWidthSurface surface;
        drawer.Draw(surface, nullptr);
        EXPECT_EQ(surface.drawn, mode == kTextFitEllipsis ? "nnnnnn..." : "nnnnnnnnn") << mode;
        EXPECT_LE(surface.measured, 20) << mode;
    }
}

TEST(TextDrawer, RealGlyphsStayInsideTheBoxOnlyWhenFitted) {
    const TValue<const char*> source("Stéréo → Position Average");
    CTextDrawer drawer(source);
    // A painted background would count as ink, so it is turned off to leave only the glyphs.
    drawer.SetTransparent(true);
    drawer.SetSize({70, 20});
    for (const int mode : {kTextFitNone, kTextFitTruncate, kTextFitEllipsis, kTextFitAbbreviate}) {
        CCanvas canvas(200, 20);
        // The shift leaves free canvas on both sides of the box, so the uncut text can be seen to
        // leave it. That case must fail the enclosure, which proves that the text is too wide to
        // begin with.
        canvas.surface->Translate({50, 0});
        drawer.SetFitMode(mode);
        drawer.Draw(*canvas.surface, nullptr);
        EXPECT_EQ(Encloses({50, 0, 70, 20}, GetInkBounds(canvas.bitmap)), mode != kTextFitNone) << mode;
    }
}

TEST(TextDrawer, FollowsItsTextOnTheAutomaticSides) {
    TValue<const char*> source("a");
    CTextDrawer drawer(source);
    CRedrawRecorder redraws(drawer);
    const C2DSize small = drawer.GetSize();
    source.SetValue("a longer text");
    // The recorded redraw covers the box as it was before the text grew.
    EXPECT_EQ(redraws.Take(), (CRedrawRecorder::Areas{{C2DPoint(), small}}));
    EXPECT_EQ(drawer.GetSize(), ComputeTextExtent("a longer text", &GetDefaultSharedFont(), nullptr));

    drawer.SetSize({30, 5});
    // Only the height is automatic now: the width of 30 stays and the height of 5 gives way to
    // that of the text.
    drawer.SetAutoSize(false, true);
    EXPECT_EQ(drawer.GetSize(), C2DSize(30, small.height));
    // The new font has a height of 24 against 17 for the default one, so the automatic height must
    // grow with it.
    drawer.SetFont(MakeFont());
    EXPECT_GT(drawer.GetSize().height, small.height);
    drawer.SetAutoSizeBoth(false);
    drawer.SetSize({3, 1});
    // An empty text still gets its background, over the fixed size of three pixels by one.
    source.SetValue("");
    drawer.SetBackgroundColor(ToColor(kBlue));
    CCanvas canvas(4, 2);
    drawer.Draw(*canvas.surface, nullptr);
    EXPECT_EQ(canvas.GetSketch(), (Sketch{"BBB.", "...."}));
}

} // namespace
} // namespace Quarx::Graphics
