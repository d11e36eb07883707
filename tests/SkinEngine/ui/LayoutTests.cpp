/*
 * Lays out small skins and compares the result with pictures of one letter per pixel, or with the
 * sizes and positions of their widgets. Most tests load a skin, sometimes write a property or a
 * string, and then read the window again. Others call the readers of font and opacity attributes
 * directly, without a skin. Extreme numbers, long font lists and huge texts check that the bounds
 * hold and that what is drawn within them stays the same.
 */
#include "SkinEngine/parser/SkinBounds.h"
#include "graphics/drawers/TextDrawer.h"
#include "gui/layout/LayoutInterfaces.h"
#include "tests/SkinEngine/ui/SkinTest.h"

namespace Quarx::Testing {
namespace {

using Core::C2DSize;
using SkinLayout = CSkinTest;

TEST_F(SkinLayout, ElementsAreDrawnWhereTheyAreLaidOut) {
    // In the first case the margin of 1 keeps the outer columns white and the spacing parts R from
    // G, which makes 5 columns; B stands at the right end of the next line, inside the margin. In
    // the second, an element without display takes no room, while an invisible one keeps its
    // pixel: "RWG". In the row of width 6, R takes half, B its own pixel, and the flexible G the 2
    // that remain: "RRRGGB".
    const struct {
        const char* skin;
        const char* elements;
        Sketch picture;
    } cases[] = {
        {R"(margin="1" v_margin="0")", R"(<ROW spacing="1"><R/><G/></ROW><B h_align="right"/>)", {"WRWGW", "WWWBW"}},
        {"", R"(<CELL layout_type="row"><R/><G display="false"/><B visible="false"/><G/></CELL>)", {"RWG"}},
        {"",
         R"(<LAYER_STACK width="4" height="2"><R h_position="3" v_position="1"/><G h_align="left" v_align="top"
                h_offset="1"/></LAYER_STACK>)",
         {"WGWW", "WWWR"}},
        {"",
         R"(<ROW width="6"><R width="50%" stretch="true"/><G flex="1" repeat="true" height="1"/><B/>
                </ROW>)",
         {"RRRGGB"}},
        {"",
         R"(<TABLE spacing="1" v_spacing="0"><TABLE_ROW><R/><G/></TABLE_ROW><TABLE_ROW height="2"><B v_align="bottom"/>
                </TABLE_ROW></TABLE>)",
         {"RWG", "WWW", "BWW"}},
        {"", R"(<TABLE><G><B/></G><TABLE_ROW><R/></TABLE_ROW></TABLE><WIDGET width="1" height="1"/>)", {"R", "W"}},
        {"", R"(<R repeat="true" h_margin="1"><G/></R>)", {"RGR"}},
        {"",
         R"(<IMAGE_GROUP_BOX image_left="r.png" image_center="g.png" image_right="b.png" width="4" height="1"/>)",
         {"RGGB"}},
        {R"(background_image="rg.png")", "", {"RG"}},
        {R"(background_image="rg.png" repeat="true" layout_type="row")",
         R"(<WIDGET width="3" height="1"/><B/>)",
         {"RGRB"}},
        {R"(light_mode="false" margin="1")", R"(<R repeat="true" h_margin="1"><G/></R>)", {"WWWWW", "WRGRW", "WWWWW"}},
        {R"(layout_type="row")", R"(<R/><WIDGET h_margin="1"><G system_widget="true"/></WIDGET>)", {"RWGW"}},
        {R"(system_widget="true" width="3" height="1")", "<B/>", {"WBW"}},
    };
    WriteImage("rg.png", {"RG"});
    // Makes R, G and B elements of their own, so that a case reads like the picture it expects. W
    // then stands for the white background that shows where no image lies.
    const std::string dots = R"(<DEFINE><R base_type="IMAGE" image="r.png"/><G base_type="IMAGE" image="g.png"/>
                                <B base_type="IMAGE" image="b.png"/></DEFINE>)";
    for (const auto& [skin, elements, picture] : cases) {
        // The white background applies to all cases; a case adds its own attributes of the skin
        // after it.
        ASSERT_TRUE(Load(dots + elements, R"(background_color="#FFFFFF" )" + std::string(skin))) << GetReport();
        EXPECT_EQ(GetSketch(), picture) << skin << elements;
    }
}

// Any number a skin gives is laid out without overflow, which the sanitizers' build would report.
TEST_F(SkinLayout, FarOutMarginsSpacingsAndSizesAreLaidOut) {
    // The values are the ends of the 32-bit integer range, so that even one sum, such as two
    // widths of 2147483647 side by side, no longer fits in an int.
    for (const char* skin : {R"(<CELL margin="-2147483648"><WIDGET width="10" height="10"/></CELL>)",
                             R"(<ROW spacing="2147483647" h_margin="2147483647"><WIDGET width="2147483647"/>
                                  <WIDGET width="2147483647"/></ROW>)",
                             R"(<COLUMN spacing="-2147483648" v_margin="-2147483648" reflow="true"><WIDGET/>
                                  <WIDGET height="-2147483648"/></COLUMN>)",
                             R"(<TABLE h_spacing="2147483647" v_spacing="-2147483648" margin="2147483647">
                                  <TABLE_ROW><WIDGET width="2147483647"/><WIDGET/></TABLE_ROW>
                                  <TABLE_ROW><WIDGET height="2147483647"/></TABLE_ROW></TABLE>)"}) {
        EXPECT_TRUE(Load(skin, R"(show_warnings="false")")) << skin << GetReport();
        // Loading alone is not enough: the width of the window must also have been brought down to
        // a bounded size.
        EXPECT_LE(GetSkin().GetSize().width, 32767);
    }
}

TEST_F(SkinLayout, MaskFilesShapeAnImageUnlessIgnored) {
    // The two masks differ on purpose. The first hides the middle pixel, and the mouse mask lets
    // only the last one be hit, so a result shows which of them was used.
    WriteImage("bar.png", {"RRR"});
    WriteImage("bar_mask.png", {"WKW"});
    WriteImage("bar_mouse_mask.png", {"KKW"});
    ASSERT_TRUE(Load(R"(<IMAGE image="bar.png"/><IMAGE image="bar.png" ignore_mask_files="true"/>)"));
    EXPECT_EQ(GetSketch(), (Sketch{"RKR", "RRR"}));
    // The first pixel is drawn red and yet not hit, so hits follow the mouse mask and not the
    // visible shape.
    EXPECT_FALSE(GetWidget(0).HitTest({0, 0}));
    EXPECT_TRUE(GetWidget(0).HitTest({2, 0}));
    EXPECT_TRUE(GetWidget(1).HitTest({0, 0}));
}

TEST_F(SkinLayout, TextsInheritTheirStyleAndAreAsLargeAsWhatTheyShow) {
    ASSERT_TRUE(Load(R"(<COLUMN text_color="#FF0000" font_size="+10" font_weight="bold">
                            <TEXT value="Hi"/><TEXT string_id="s" text_color="00FF00"/><TEXT value="Hi" height="50"/>
                        </COLUMN>
                        <TEXT value="Hi"/><STRING id="s" default="Hi"/>)",
                     R"(font_face="DejaVu Sans" font_size="12" text_color="#0000FF")"));
    // Widgets 0 to 2 are the texts in the column and 3 is the text after it; the column and the
    // string are not counted. The "+10" adds to the skin's font size of 12, which makes the
    // column's texts larger than the last one.
    const C2DSize large = GetWidget(0).GetSize();
    EXPECT_EQ(GetWidget(1).GetSize(), large);
    EXPECT_EQ(GetWidget(2).GetSize(), C2DSize(large.width, 50));
    EXPECT_LT(GetWidget(3).GetSize().width, large.width);
    // The window is as wide as its widest text, and as high as two large lines, the one fixed at
    // 50 and the small one together.
    EXPECT_EQ(GetSkin().GetSize(), C2DSize(large.width, 2 * large.height + 50 + GetWidget(3).GetSize().height));
    EXPECT_GT(std::ranges::count(GetPixelsOf(0), kRed), 20);
    // The second text gives its color without a "#", which is not taken as a color: it stays red,
    // as inherited, and matches the first text pixel for pixel. It also shows that a text may name
    // a string that is defined after it.
    EXPECT_EQ(GetPixelsOf(1), GetPixelsOf(0));
    EXPECT_EQ(dynamic_cast<Graphics::CTextDrawer&>(GetWidget(3).GetGraphics()).GetTextColor(), ToColor(kBlue));
}

TEST_F(SkinLayout, AFontTakesTheFirstFamiliesOfAListUpToItsBound) {
    // Ends each name with a comma, so that a real family can be appended directly as the last of
    // the list.
    const auto unknown = [](int count) {
        std::string families;
        for (int index = 0; index < count; ++index)
            families += "Unknown" + std::to_string(index) + ",";
        return families;
    };
    const auto pixelsWith = [this](const std::string& face) {
        EXPECT_TRUE(Load(R"(<TEXT value="Hi" font_size="20" font_face=")" + face + R"("/>)")) << face.size();
        return GetPixelsOf(0);
    };
    const Pixels mono = pixelsWith("DejaVu Sans Mono");
    const Pixels fallback = pixelsWith("Unknown0");
    // If the two fonts looked alike, the comparisons below would pass whichever font was chosen.
    ASSERT_NE(mono, fallback);
    // One less than the bound plus the real family fills the list exactly: the last place still
    // counts, and no warning is given.
    EXPECT_EQ(pixelsWith(unknown(AppEngine::SkinBounds::kMaxFontFamilies - 1) + "DejaVu Sans Mono"), mono);
    EXPECT_FALSE(Reports("font_face")) << GetReport();
    // The system matches a font in time that grows with the square of the families: half a million took minutes.
    EXPECT_EQ(pixelsWith(unknown(500'000) + "DejaVu Sans Mono"), fallback);
    // The message spells out the number 64, so this text has to change along with the bound.
    EXPECT_TRUE(Reports("font_face: a list of more than 64 families: only the first 64 are used")) << GetReport();
}

TEST_F(SkinLayout, ALabelShapesOnlyThePartOfAHugeTextThatItsBoxCanShow) {
    // Shaping a text of 15 MiB took half a minute and 1.6 GB, and fitting it to its box twenty times that.
    const std::string filler(7 << 20, 'x');
    // 2000 letters are already far wider than the box of 200 pixels, so the short text must look
    // the same as the huge one inside it.
    const std::string few(2000, 'x');
    // "Hi" stands at the place that the box shows: at the start for left, at the end for right,
    // and in the middle without an alignment. In the last case the ellipsis keeps the start of the
    // text although it is aligned right.
    const struct {
        const char* attributes;
        std::string huge, shown;
    } cases[] = {
        {R"(text_h_align="left")", "Hi" + filler, "Hi" + few},
        {R"(text_h_align="right")", filler + "Hi", few + "Hi"},
        {"", filler + "Hi" + filler, few + "Hi" + few},
        {R"(text_h_align="right" fit_text="ellipsis")", "Hi" + filler, "Hi" + few},
    };
    const auto pixelsOf = [this](const char* attributes, const std::string& text) {
        EXPECT_TRUE(
            Load(R"(<TEXT width="200" height="30" text_color="#FF0000" value=")" + text + "\" " + attributes + "/>"))
            << GetReport();
        return GetPixelsOf(0);
    };
    for (const auto& [attributes, huge, shown] : cases) {
        const Pixels expected = pixelsOf(attributes, shown);
        // Ensures that the short text draws something at all, since two blank pictures would also
        // be equal.
        EXPECT_GT(std::ranges::count_if(expected, [&](std::uint32_t pixel) { return pixel != expected.front(); }), 100)
            << attributes;
        EXPECT_EQ(pixelsOf(attributes, huge), expected) << attributes;
    }

    // Twelve labels share one string of 14 MiB, so the cost of a label must not grow with the
    // whole text.
    std::string labels = R"(<STRING id="s" default=")" + filler + filler + R"("/>)";
    for (int label = 0; label < 12; ++label)
        labels += R"(<TEXT string_id="s" width="200" fit_text="ellipsis" text_color="#FF0000"/>)";
    ASSERT_TRUE(Load(labels)) << GetReport();
    EXPECT_EQ(GetWidget(11).GetSize().width, 200);
    // Compares with a picture of the same size filled with the first pixel; they differ as soon as
    // anything is drawn.
    EXPECT_NE(GetPixels(), Pixels(GetPixels().size(), GetPixels().front()));
}

TEST_F(SkinLayout, ABoundTextWithoutAWidthPushesItsNeighbourAside) {
    for (const char* element : {"TEXT", "TEXT_FIELD"}) {
        ASSERT_TRUE(Load(R"(<STRING id="s" default="Hi"/><ROW><)" + std::string(element) +
                         R"( string_id="s"/><IMAGE image="r.png"/></ROW>)"))
            << GetReport();
        const int narrow = GetWidget(0).GetSize().width;
        EXPECT_EQ(GetWidget(1).GetPosition().x, narrow) << element << ": the linked text, not the placeholder";
        Get<DataModel::ICaptureString>("s").SetValue("A much longer text");
        // The new text changes the layout, so sizes and positions are read after the window has
        // settled.
        User::Settle();
        const auto& text = GetWidget(0);
        EXPECT_GT(text.GetSize().width, narrow) << element;
        EXPECT_EQ(GetWidget(1).GetPosition().x, text.GetPosition().x + text.GetSize().width) << element;
    }
}

TEST(SkinAttributes, FontLengthsMayBeRelative) {
    // The cases start from a font 10 wide and 20 high. For `font_size`, "12" sets the height and
    // clears the width, "150%" scales both to 15 and 30, "-4" gives 16, and "-40" stops at 0.
    // "+10%" adds 10 there, while `font_height` takes it as a tenth and gives 22. `font_height`
    // also goes below zero, 20 - 30 = -10, and 55% of a width of 10 is cut to 5. An unreadable
    // "big" changes nothing.
    const struct {
        const char* name;
        const char* value;
        int width;
        int height;
    } cases[] = {{"font_size", "12", 0, 12},      {"font_size", "150%", 15, 30},   {"font_size", "-4", 0, 16},
                 {"font_size", "-40", 0, 0},      {"font_size", "+10%", 0, 30},    {"font_size", "big", 10, 20},
                 {"font_height", "+10%", 10, 22}, {"font_height", "-30", 10, -10}, {"font_width", "55%", 5, 20}};
    for (const auto& [name, value, width, height] : cases) {
        // A fresh font for each case, because relative lengths build on what the font already
        // holds.
        Graphics::CFontDescription font;
        font.SetWidth(10);
        font.SetHeight(20);
        AppEngine::ReadFontAttributes(font, Containers::CNamedAttributes{{name, value}});
        EXPECT_EQ(C2DSize(font.GetWidth(), font.GetHeight()), C2DSize(width, height)) << name << "=" << value;
    }
}

TEST(SkinAttributes, OpacityIsAFractionOrAPercentage) {
    // Values are limited to the range 0 to 1. Unreadable text counts as opaque, while an empty one
    // gives no value, which a caller can tell apart from 1.
    const std::pair<const char*, std::optional<float>> cases[] = {{"50%", 0.5f}, {"0.25", 0.25f}, {"150%", 1.f},
                                                                  {"-2", 0.f},   {"x%", 1.f},     {"", std::nullopt}};
    for (const auto& [text, opacity] : cases)
        EXPECT_EQ(AppEngine::ReadOpacity(Containers::CNamedAttributes{{"opacity", text}}, "opacity"), opacity) << text;
}

TEST_F(SkinLayout, OnlyNamedPropertiesExistAndALinkToDisplayLaysTheWindowOutAgain) {
    ASSERT_TRUE(Load(R"(<ROW id="row"><IMAGE id="red" image="r.png"/><IMAGE image="g.png"/></ROW>
                        <PARAM id="shown" type="boolean" default="1"/>
                        <PARAM_LINK from="shown" to="red.display"/>)"))
        << GetReport();
    // The link names just "red.display", so the other properties of "red" do not exist, nor does
    // the same property of the row.
    EXPECT_FALSE(Has("red.visible") || Has("red.opacity") || Has("row.display"));
    EXPECT_EQ(GetSketch(), Sketch{"RG"});
    Param("shown").SetValue(0);
    // The picture is now one pixel wide: the hidden image gives up its room and the window shrinks
    // with it.
    EXPECT_EQ(GetSketch(), Sketch{"G"});
}

TEST_F(SkinLayout, EveryWritablePropertyReachesItsOwner) {
    // Without a change the picture is "RG" above the black line of the widget. A spacing of 1.9
    // counts as 1, hence "RKG". A `max_height` of 0 takes the row's line away, yet its images are
    // still drawn, now over the widget's line. Offsets move what is drawn without changing the
    // size of the window: green moved by -1 covers red.
    const struct {
        const char* property;
        double value;
        Sketch picture;
    } cases[] = {
        {"row.layout_type", 1, {"RK", "GK", "KK"}}, {"row.spacing", 1.9, {"RKG", "KKK"}},
        {"row.h_margin", 1, {"KRGK", "KKKK"}},      {"row.v_margin", 1, {"KK", "RG", "KK", "KK"}},
        {"row.width", 4, {"KRGK", "KKKK"}},         {"row.height", 3, {"KK", "RG", "KK", "KK"}},
        {"row.min_width", 4, {"KRGK", "KKKK"}},     {"row.max_height", 0, {"RG"}},
        {"row.v_offset", 1, {"KK", "RG"}},          {"red.visible", 0, {"KG", "KK"}},
        {"red.opacity", 0, {"KG", "KK"}},           {"green.h_offset", -1, {"GK", "KK"}},
    };
    for (const auto& [property, value, picture] : cases) {
        // Loads the skin anew for each property, so that no earlier write shows in the picture,
        // and names the property as used so that it exists.
        ASSERT_TRUE(
            Load(R"(<ROW id="row" h_align="left"><IMAGE id="red" image="r.png"/><IMAGE id="green" image="g.png"/></ROW>
                            <WIDGET width="2" height="1"/>)",
                 "", property));
        Param(property).SetValue(value);
        EXPECT_EQ(GetSketch(), picture) << property;
        // Reading back gives the whole number that the layout uses, 1 for a written 1.9.
        EXPECT_EQ(Value(property), static_cast<int>(value)) << property;
    }
}

TEST_F(SkinLayout, PropertiesDescribeThemselvesAndShowChangesMadeBehindTheirBack) {
    ASSERT_TRUE(Load(R"(<WIDGET id="w" width="9" height="9" max_h_margin="7" h_align="right"/>)", "", "w.*"));
    const auto& margin = Param("w.h_margin").GetInfo();
    EXPECT_STREQ(margin.GetName(), "H Margin");
    // The upper end comes from the skin's `max_h_margin`; the lower one, which the skin leaves
    // out, is -100.
    EXPECT_EQ(std::pair(margin.GetMin(), margin.GetMax()), std::pair(-100., 7.));
    EXPECT_EQ(Param("w.h_align").GetInfo().GetValueToText().GetText(Value("w.h_align")), "right");
    // Asking for all properties with "w.*" does not make up one that this widget lacks, and
    // looking that up throws.
    EXPECT_THROW(Param("w.h_position"), std::runtime_error);

    CEventCounter changes(Param("w.opacity").GetValueChangedEvent());
    // Changes the widget itself and not the parameter, which must still show the new value and
    // report it once. A float holds 0.25 exactly, so the comparison needs no tolerance.
    GetWidget(0).SetOpacity(0.25f);
    EXPECT_EQ(Value("w.opacity"), 0.25);
    EXPECT_EQ(changes.Take(), 1);
    Param("w.enabled").SetValue(0);
    EXPECT_FALSE(GetWidget(0).IsEnabled());
}

TEST_F(SkinLayout, ResizingTheWindowFiresTheWidthAndOneLimitLeavesTheOther) {
    for (const char* mode : {R"(light_mode="false")", R"(flex="1")"}) {
        ASSERT_TRUE(Load("", R"(id="skin" width="50" height="40" min_height="30" )" + std::string(mode), "skin.*"));
        // The first letter tells the modes apart: 'l' for `light_mode`, where the width is
        // watched, and otherwise the height.
        const bool ownCell = mode[0] == 'l';
        CEventCounter changes(Param(ownCell ? "skin.width" : "skin.height").GetValueChangedEvent());
        GetSkin().SetSize({80, 60});
        EXPECT_EQ(changes.Take(), 1) << mode;
        EXPECT_EQ(Value(ownCell ? "skin.width" : "skin.height"), ownCell ? 80 : 60) << mode;

        // Both limits belong to one minimum size, so writing the width must leave the height of 30
        // from the skin as it was.
        Param("skin.min_width").SetValue(20);
        EXPECT_EQ(std::pair(Value("skin.min_width"), Value("skin.min_height")), std::pair(20., 30.));
    }
}

} // namespace
} // namespace Quarx::Testing
