/*
 * Checks where tooltips apply, which of several overlapping ones answers, and how the tip looks
 * once it is on the screen. The first tests look up tooltip areas directly in the host's native
 * view, with no pointer involved; the later ones move the pointer and wait for a tip to appear or
 * go. The fixture puts a knob inside a group on a stage, so the tooltip's area depends on the
 * knob, its group and the host together.
 */
#include "graphics/drawers/ColorDrawer.h"
#include "gui/controls/Tooltip.h"
#include "gui/light/GraphicsLightWidget.h"
#include "platform/robot/Robot.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/View.h"
#include "tests/support/light/LightStage.h"

#include <gtest/gtest.h>

#include <optional>

namespace Quarx::GUI {
namespace {

using namespace Testing;

struct CPatch : LightWidgets::CGraphicsLightWidget {
    CPatch() : CGraphicsLightWidget(new Graphics::CColorDrawer(ToColor(kBlue)), true) {}
};

class Tooltips : public testing::Test {
protected:
    Tooltips() {
        stage.Add(group, {10, 10, 100, 100});
        knob->SetPosition({20, 20});
        knob->SetSize({30, 30});
        // The group doesn't own the knob, which lets a test delete it early.
        group.AddChild(knob.get(), false);
        tooltip.SetText("Gain");
        tooltip.CreateForLightWidget(*knob);
    }

    std::string TextAt(int x, int y) {
        Platform::CView& view = *stage.GetHost().GetNativeView();
        // Takes y from the top, while the view counts from the bottom: in a view 200 high, 30
        // becomes 169. The height is read at each call because a test resizes the host.
        const auto tip = Platform::CToolTipArea::Find(view, {double(x), view.GetFrame().size.height - 1 - y});
        return tip ? tip->text : "";
    }

    CLightStage stage{{300, 200}, 0xFF202428};
    CPatch group;
    std::unique_ptr<CPatch> knob = std::make_unique<CPatch>();
    Widgets::CTooltip tooltip;
};

TEST_F(Tooltips, TheAreaFollowsTheWidgetItsAncestorsAndTheHost) {
    // The knob starts at 10 + 20 = 30 and is 30 wide and high, so 59 is its last point and 60 lies
    // outside.
    EXPECT_EQ(std::tuple(TextAt(30, 30), TextAt(59, 59), TextAt(29, 30), TextAt(59, 60)),
              std::tuple("Gain", "Gain", "", ""));
    // The group cuts the knob off at 10 + 100 = 110. Widened to 150, it ends at 160 and uncovers
    // the point at 150.
    knob->SetSize({200, 30});
    EXPECT_EQ(std::tuple(TextAt(109, 40), TextAt(110, 40)), std::tuple("Gain", ""));
    group.SetSize({150, 100});
    EXPECT_EQ(TextAt(150, 40), "Gain");
    group.Move({0, 50});
    stage.GetRoot().SetSize({300, 260});
    tooltip.SetText("Level");
    EXPECT_EQ(std::tuple(TextAt(40, 40), TextAt(40, 90)), std::tuple("", "Level"));
}

TEST_F(Tooltips, TheInnermostWidgetThatIsShownAnswers) {
    Widgets::CTooltip outer;
    outer.SetText("Window");
    ASSERT_TRUE(outer.CreateForWindow(stage.GetWindow()));
    EXPECT_EQ(std::tuple(TextAt(40, 40), TextAt(200, 40)), std::tuple("Gain", "Window"));
    group.Show(false);
    EXPECT_EQ(TextAt(40, 40), "Window");
    group.Show(true);

    // Creating the tooltip again moves it from the window to the group, so 200, 40 has none
    // afterwards.
    outer.CreateForLightWidget(group);
    // The knob goes while its tooltip still exists. Resizing the root afterwards must not reach
    // for the deleted widget.
    knob.reset();
    stage.GetRoot().SetSize({310, 200});
    EXPECT_EQ(std::tuple(TextAt(40, 40), TextAt(200, 40)), std::tuple("Window", ""));
}

TEST_F(Tooltips, ARestingPointerBringsTheTooltipToTheScreen) {
    // Taken before the pointer moves, as the picture that must return once the tip has gone.
    const std::vector<uint32_t> plain = User::PixelsOf(stage.GetHost().GetNativeView());
    const auto isPlain = [&] { return User::PixelsOf(stage.GetHost().GetNativeView()) == plain; };
    User::MoveTo(stage.At(45, 45));
    User::RunUntil([&] { return !isPlain(); });
    User::MoveTo(stage.At(250, 150));
    User::RunUntil(isPlain);
}

// A tip of any text, a skin's or a plug-in's, wraps into lines of a bounded width, up to a bounded count: before,
// 10,000 words made a tip 21,000 pixels tall, which took seconds to lay out at each hover.
TEST_F(Tooltips, ATipOfAnyTextTakesAtMostItsBoundOfLines) {
    // The tip's window is one for the whole window, so each text is told from the one before by its size.
    std::optional<Platform::Robot::ScreenRect> before;
    // Takes the pointer off and waits for the old tip to go, then returns and waits for one of
    // another size. Two texts in a row whose tips are equally large would leave it waiting for a
    // difference.
    const auto shownTip = [&](const std::string& text) {
        tooltip.SetText(text.c_str());
        User::MoveTo(stage.At(250, 150));
        User::RunUntil([] { return !Platform::Robot::FindShownToolTip(); });
        User::MoveTo(stage.At(45, 45));
        User::RunUntil([&] {
            const auto tip = Platform::Robot::FindShownToolTip();
            return tip && (!before || tip->width != before->width || tip->height != before->height);
        });
        before = Platform::Robot::FindShownToolTip();
        return before.value();
    };
    const Platform::Robot::ScreenRect line = shownTip("Gain");
    std::string words;
    std::string letters;
    std::string lines;
    // Three shapes of long text: words that can wrap at spaces, 10,000 letters with no place to
    // break, and 5,000 lines of one letter each.
    for (int index = 0; index < 10'000; ++index) {
        words += "word" + std::to_string(index) + " ";
        letters += char('a' + index % 26);
        lines += index % 2 ? '\n' : 'l';
    }
    for (const std::string* text : {&words, &letters, &lines}) {
        const Platform::Robot::ScreenRect tip = shownTip(*text);
        EXPECT_LE(tip.height, line.height * Platform::kMaxTipLines) << text->substr(0, 20);
        // The height of the one-line tip serves as a generous width for one character.
        EXPECT_LE(tip.width, line.height * Platform::kMaxTipLineCharacters) << text->substr(0, 20);
        // Puts a small tip between the long ones, which may all reach the same bounds and so have
        // the same size.
        shownTip("Gain");
    }
}

TEST_F(Tooltips, ATipShowsBesideItsWidgetOnTheSideOfTheNearerEdgeWhereTheScreenHasRoom) {
    CPatch low;
    stage.Add(low, {20, 150, 30, 30});
    Widgets::CTooltip lowTip;
    lowTip.SetText("Low");
    lowTip.CreateForLightWidget(low);
    // Takes the widget's top and bottom on the stage. Screen y grows downwards, so a tip whose
    // lower edge is at or before the top is above. The pointer's x of 40 lies within both widgets.
    const auto tipBeside = [&](int top, int bottom) -> std::string {
        User::MoveTo(stage.At(250, 100));
        User::RunUntil([] { return !Platform::Robot::FindShownToolTip(); });
        User::MoveTo(stage.At(40, (top + bottom) / 2));
        User::RunUntil([] { return Platform::Robot::FindShownToolTip().has_value(); });
        const Platform::Robot::ScreenRect tip = Platform::Robot::FindShownToolTip().value();
        if (tip.y + tip.height <= stage.At(0, top).y)
            return "above";
        return tip.y >= stage.At(0, bottom).y ? "below" : "over";
    };
    EXPECT_EQ(tipBeside(30, 60), "above");
    EXPECT_EQ(tipBeside(150, 180), "below");
    // At the top of the screen the knob has no room above it, so its tip must change sides.
    stage.GetWindow().SetPosition({100, 0});
    // The window has to arrive first, since the pointer's targets are worked out from its
    // position.
    User::Settle();
    EXPECT_EQ(tipBeside(30, 60), "below");
}

} // namespace
} // namespace Quarx::GUI
