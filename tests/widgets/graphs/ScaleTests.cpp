/*
 * Checks where grids draw their lines and where rulers write their labels, pixel by pixel. The
 * grid tests compare sketches in which red, green and blue tell steps, origin and subdivisions
 * apart. The ruler tests draw the expected labels by hand on a canvas as large as the ruler and
 * compare all pixels. Both set step counts, zoom and scale through the widget's axis configuration
 * and then render it anew.
 */
#include "datamodel/objects/CaptureText.h"
#include "tests/widgets/graphs/Graphs.h"
#include "widgets/graphs/GUIGrid.h"
#include "widgets/graphs/GUIRuler.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

void UseTellingColors(CGridGraphics& grid) {
    grid.SetColor(kRedColor);
    grid.SetOriginColor(kGreenColor);
    grid.SetSubdivColor(kBlueColor);
}

// A steps count includes both ends: 4 steps on 13 pixels lie 12 / 3 = 4 apart, at 0, 4, 8 and 12.
// A count of 1 gives no lines, even with subdivisions, and -1 puts one on each pixel. With zoom 2
// the steps lie 8 apart over 24 pixels; offset 1 shows pixels 12 to 24, hence a subdivision at 12,
// a step at 16, a subdivision at 20 and a step at 24.
TEST(Grid, LinesAreCountedFromTheOriginAlongEitherAxis) {
    const struct {
        double origin;
        int steps, subdivisions;
        double zoom, offset;
        std::string expected;
    } cases[] = {
        {0, 4, 0, 1, 0, "G...R...R...R"},    {50, 3, 2, 1, 0, "R.B.B.G.B.B.R"}, {50, -1, 0, 1, 0, "RRRRRRGRRRRRR"},
        {0, 1, 3, 1, 0, "............."},    {0, 4, 1, 2, 0, "G...B...R...B"},  {0, 4, 1, 2, 1, "B...R...B...R"},
        {0, 4, 0, 1024, 1, "............R"},
    };
    for (const auto& [origin, steps, subdivisions, zoom, offset, expected] : cases) {
        const CParamInfo info = Range(0, 100, origin);
        CGUIGrid grid(info, info);
        grid.SetSize({13, 13});
        for (Controls::CParamViewerConfig* axis : {&grid.GetXConfig(), &grid.GetYConfig()}) {
            axis->SetStepsCount(steps);
            axis->SetZoom(zoom);
            axis->SetZoomOffset(offset);
        }
        CGridGraphics& graphics = grid.GetGraphics();
        UseTellingColors(graphics);
        graphics.SetXSubdivCount(subdivisions);
        graphics.SetYSubdivCount(subdivisions);

        // Hiding the Y lines leaves only vertical ones, so each of the 13 rows must read the same.
        graphics.SetShowYLines(false);
        EXPECT_EQ(SketchOf(grid), Sketch(13, expected));
        graphics.SetShowYLines(true);
        graphics.SetShowXLines(false);
        std::string upwards;
        // Y grows upwards while rows run downwards, so each row's letter goes in at the front and
        // the bottom row ends up first. With the X lines hidden, any column would do.
        for (const std::string& row : SketchOf(grid))
            upwards.insert(0, 1, row[12]);
        EXPECT_EQ(upwards, expected);
    }
}

// The default 0 is the origin, and its logarithm is not finite, although the range from 1 to 100
// itself suits a log scale.
TEST(Grid, AnAxisWhoseOriginIsNotFiniteHasNoLines) {
    const CParamInfo info = Range(1, 100, 0);
    CGUIGrid grid(info, info);
    grid.SetSize({9, 9});
    grid.GetXConfig().SetLogScale(true);
    grid.GetYConfig().SetLogScale(true);
    EXPECT_TRUE(CPicture(grid).IsBlank());
}

TEST(CurveGrid, FollowsItsCurvesZoomAndPublishesTheExtraPixels) {
    CTestCurve curve("x");
    CGUICurveGridViewer grid(&curve);
    CGridGraphics& graphics = grid.GetGraphics();
    UseTellingColors(graphics);
    grid.GetViewer().GetXConfig().SetStepsCount(5);
    grid.GetViewer().GetYConfig().SetStepsCount(2);
    // Created before the resize, so the two events expected below cover both SetSize and the zoom.
    CEventCounter extraPixels(graphics.GetExtraPixelsChangedEvent());
    grid.SetSize({9, 3});
    EXPECT_EQ(SketchOf(grid), Sketch({"GRRRRRRRR", "G.R.R.R.R", "GGGGGGGGG"}));

    CEventCounter redraws(graphics.GetInvalidateEvent());
    grid.GetViewer().GetXConfig().SetZoom(2);
    EXPECT_EQ(SketchOf(grid)[1], "G...R...R");
    EXPECT_EQ(redraws.Take(), 1);
    EXPECT_EQ(extraPixels.Take(), 2);
    // Zoom 2 makes the 9 pixels wide content 18 wide, which is 9 more than the widget shows; Y is
    // not zoomed and has none to spare.
    EXPECT_EQ(graphics.GetXExtraPixels(), 9);
    EXPECT_EQ(graphics.GetYExtraPixels(), 0);
}

/// Draws by hand what a ruler should show.
class CExpectedLabels : public CCanvas {
public:
    using CCanvas::CCanvas;

    /// `place` turns the label's size into its corner.
    void Add(const char* text, auto place) {
        const CCaptureText source(text);
        Graphics::CTextDrawer label(source);
        label.SetTransparent(true);
        // The translation must not outlast this label, or the next one would be placed relative to
        // it.
        surface->SaveState();
        surface->Translate(place(label.GetSize()));
        label.Draw(*surface, nullptr);
        surface->RestoreState();
    }

    void AddCentred(const char* text, int x) {
        Add(text, [x](Core::C2DSize size) { return Core::C2DVector(x - size.width / 2, 0); });
    }

    bool Match(GUI::CLightWidget& ruler) const {
        const CPicture picture(ruler);
        // The check for ink keeps a ruler that draws nothing from matching an empty expectation.
        return !picture.IsBlank() && Testing::ReadPixels(picture.bitmap) == Testing::ReadPixels(bitmap);
    }
};

CParamInfo Quantity(double minimum, double maximum, const char* unit) {
    return CParamInfo(Objects::kParamTypeReal, minimum, maximum, 0, "", unit, "",
                      new Objects::CParamValueToText("%.1f"));
}

TEST(Ruler, WritesTheParametersTextsAtTheStepsAndRelabelsOnZoom) {
    CTestCurve curve("x", Quantity(-20, 20, "dB"));
    CGUIXCurveRuler ruler(&curve);
    ruler.SetSize({301, 20});
    ruler.GetGraphics().SetMargin(50);
    Controls::CParamViewerConfig& axis = ruler.GetViewer().GetXConfig();
    // The margin of 50 leaves pixels 50 to 250 for the scale, so three steps fall 200 / 2 = 100
    // apart.
    axis.SetStepsCount(3);
    CExpectedLabels whole(301, 20);
    whole.AddCentred("-20.0 dB", 50);
    whole.AddCentred("0.0 dB", 150);
    whole.AddCentred("20.0 dB", 250);
    EXPECT_TRUE(whole.Match(ruler));

    CEventCounter redraws(ruler.GetGraphics().GetInvalidateEvent());
    axis.SetZoom(2);
    EXPECT_EQ(redraws.Take(), 1);
    // The steps now divide the visible half, -20 to 0, instead of the whole range: the labels stay
    // at the same pixels but read 10 dB apart.
    axis.SetZoomSteps(true);
    CExpectedLabels zoomed(301, 20);
    zoomed.AddCentred("-20.0 dB", 50);
    zoomed.AddCentred("-10.0 dB", 150);
    zoomed.AddCentred("0.0 dB", 250);
    EXPECT_TRUE(zoomed.Match(ruler));
}

TEST(Ruler, AVerticalOneRunsUpwardsAlignedAtTheRight) {
    CTestCurve curve("x", Range(0, 1), Quantity(-20, 20, "dB"));
    CGUIYCurveRuler ruler(&curve);
    ruler.SetSize({80, 141});
    ruler.GetGraphics().SetMargin(20);
    ruler.GetGraphics().SetCentered(false);
    ruler.GetViewer().GetYConfig().SetStepsCount(3);
    CExpectedLabels expected(80, 141);
    // The scale runs from row 120 up to row 20, and each label's top lies one row below its value.
    // Starting at 79 - width leaves the last of the 80 columns free.
    for (const auto& [text, y] : {std::pair("-20.0 dB", 121), {"0.0 dB", 71}, {"20.0 dB", 21}})
        expected.Add(text, [y](Core::C2DSize size) { return Core::C2DVector(79 - size.width, y); });
    EXPECT_TRUE(expected.Match(ruler));
}

// On a log scale the default 0 has no finite position, so the labels start from the end of the
// range. Unlike the grid, the ruler is not left empty.
TEST(Ruler, StartsAtTheEndWhenTheDefaultHasNoPosition) {
    const CParamInfo frequency = Quantity(1, 100, "Hz");
    CGUIRuler ruler(frequency);
    ruler.SetSize({2, 0});
    // The height starts at 0 and comes from the text, so the canvas for the expected labels can
    // only be made after this.
    ruler.GetGraphics().FitHeightToText();
    const int height = ruler.GetSize().height;
    ASSERT_GT(height, 0);
    ruler.GetConfig().SetLogScale(true);
    CExpectedLabels expected(2, height);
    expected.AddCentred("1.0 Hz", 0);
    expected.AddCentred("100.0 Hz", 1);
    EXPECT_TRUE(expected.Match(ruler));

    ruler.GetConfig().SetStepsCount(1);
    EXPECT_TRUE(CPicture(ruler).IsBlank());
}

} // namespace
} // namespace Quarx::DataModel::GUIWidgets
