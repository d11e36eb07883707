/*
 * Clicks and keys are sent to a drop-down list whose menu is answered by the test. CScriptedMenus
 * records the items that a menu shows and chooses the one named beforehand, so no real menu has to
 * be worked. The parameter runs from 0 to 4 with a default of 2, and its journal tells which value
 * was set and in which gesture.
 */
#include "tests/support/gui/ScriptedMenus.h"
#include "tests/widgets/controls/StageTest.h"
#include "widgets/controls/DropDownLists.h"

namespace Quarx::Testing {

namespace {

class DropDownList : public StageTest {
protected:
    DropDownList() { m_param.GetInfo().SetUnit("dB"); }

    CParam m_param{4, 2};
    CScriptedMenus m_menus;
};

TEST_F(DropDownList, AClickListsTheStepsAndSetsTheChosenOneInOneGesture) {
    CGUIImageParamDropDownList list(&m_param);
    // Three steps from 0 to 4 are the items 0, 2 and 4.
    list.GetControl().SetStepsCount(3);
    for (int look = 0; look < PushableWidget::kStateCount; ++look)
        list.GetGraphics().SetImage(look, *MakeStrip({40, 40}, {look == PushableWidget::kPushed ? kBlue : kRed}),
                                    nullptr);
    list.GetGraphics().FitSizeToImages();
    Place(list);

    m_menus.Choose({"4.00 dB"});
    PressAt(At());
    EXPECT_EQ(PixelAt(), kBlue);
    User::Release();
    EXPECT_EQ(PixelAt(), kRed);
    // No choice is left for this second menu, so its gesture stays empty. The star in the recorded
    // texts marks the current value, which has moved from 2 to 4.
    User::Click(At());
    EXPECT_EQ(m_param.Take(), "[ 4 ] [ ]");
    EXPECT_EQ(m_menus.GetShown(),
              (std::vector<std::string>{"0.00 dB, *2.00 dB, 4.00 dB", "0.00 dB, 2.00 dB, *4.00 dB"}));
}

TEST_F(DropDownList, AContinuousParameterHasNoMenuAndASingleItemIsPositionZero) {
    CGUIInvisibleParamDropDownList list(&m_param);
    Place(list);
    User::Click(At());
    // Without a count of steps there is nothing to list. With a count of one, the single item
    // stands for the minimum.
    EXPECT_TRUE(m_menus.GetShown().empty());

    list.GetControl().SetStepsCount(1);
    m_menus.Choose({"0.00 dB"});
    User::Click(At());
    EXPECT_EQ(m_param.Take(), "[ 0 ]");
}

TEST_F(DropDownList, ArrowsFollowTheMenuAndSignsTheValue) {
    CGUIInvisibleParamDropDownList list(&m_param);
    list.GetControl().SetStepsCount(5);
    list.GetControl().SetReverse(true);
    Place(list);
    User::MoveTo(At());

    // Five steps are one unit apart. The menu is reversed, so Down goes to the next item, which is
    // lower (2 to 1), and Left goes back up (2 to 3). The minus lowers the value whatever the
    // order, and Prior does nothing here.
    const struct {
        const char* key;
        const char* journal;
    } strokes[] = {{"Down", "[ 1 ]"}, {"minus", "[ 0 ]"}, {"d", "2"}, {"Left", "[ 3 ]"}, {"Prior", ""}};
    for (const auto& [key, journal] : strokes) {
        User::Stroke(key);
        EXPECT_EQ(m_param.Take(), journal) << key;
    }
    User::Click(At(), User::EButton::Right);
    EXPECT_EQ(m_param.Take(), "[ 2 ]");
}

TEST_F(DropDownList, MayBeDestroyedWhileItsMenuIsOpen) {
    auto list = std::make_unique<CGUIInvisibleParamDropDownList>(&m_param);
    list->GetControl().SetStepsCount(3);
    Place(*list);
    // The responder runs while the click is still being handled, so the list is destroyed inside
    // its own handler. The gesture has to be closed even so.
    const auto previous = Platform::CMenu::SetResponder([&](Platform::CMenu&) {
        list.reset();
        return true;
    });
    User::Click(At());
    // The responder refers to locals of this test and must not outlive it.
    Platform::CMenu::SetResponder(previous);
    EXPECT_EQ(m_param.Take(), "[ ]");
}

} // namespace

} // namespace Quarx::Testing
