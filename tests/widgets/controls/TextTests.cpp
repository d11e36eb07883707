/*
 * Tests text controls and widgets from the string or parameter behind them up to clicks and
 * keystrokes on a stage. A journal notes what reaches the listener: texts as they are, the start
 * of a gesture as [ and its end as ]. Taking the journal also empties it, so each check sees only
 * what happened since the last one. Gestures have to come out balanced, even when a widget is
 * destroyed halfway.
 */
#include "audio/control/MIDICCSetting.h"
#include "datamodel/objects/CaptureString.h"
#include "tests/widgets/controls/StageTest.h"
#include "widgets/controls/Knobs.h"
#include "widgets/controls/TextWidgets.h"
#include "widgets/forms/Form.h"
#include "widgets/midi/CCSettingParams.h"
#include "widgets/midi/CCSettingsTable.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {

namespace {

using DataModel::Controls::CStringControl;
using DataModel::Objects::CCaptureString;

TEST(StringControl, FollowsOnlyTheConnectedStringAndNotifiesWhenTheTextChanges) {
    CCaptureString first("same");
    CCaptureString second("same");
    CCaptureString third("other");
    CStringControl control(&first);
    CJournal journal(control);

    // Both strings hold "same", so this switch changes no text and notifies nobody; the later one,
    // from "heard" to "other", does. The capture of the second string leaves no mark either.
    control.Connect(&second);
    first.SetValue("unheard");
    second.Capture();
    second.SetValue("heard");
    control.Connect(&third);
    EXPECT_EQ(journal.Take(), "heard other");
}

TEST(StringControl, PassesOnTextsAndEachGestureOnceAlsoWhenDestroyed) {
    CCaptureString string;
    CJournal journal(string);
    {
        CStringControl control(&string);
        // A release without a capture is dropped, and the doubled capture below counts once. The
        // last capture stays open until the control's destructor ends it.
        control.Release();
        control.Capture();
        control.Capture();
        control.SetValue("typed");
        control.Release();
        control.Capture();
    }
    EXPECT_EQ(journal.Take(), "[ typed ] [ ]");
}

TEST(TextWidget, GrowsWithItsText) {
    CParam param(100000);
    CGUIParamTextWidget number(&param, true);
    CGUIParamTextControl control(&param, true);
    CCaptureString string("i");
    CGUIStringViewer viewer(&string, true);
    const GUI::CLightWidget* widgets[] = {&number, &control, &viewer};
    std::vector<int> widths;
    for (const auto* widget : widgets)
        widths.push_back(widget->GetSize().width);

    param.SetValue(100000);
    string.SetValue("much wider");
    for (size_t index = 0; index < widths.size(); ++index)
        EXPECT_GT(widgets[index]->GetSize().width, widths[index]) << index;
}

TEST(CCSettingsTable, TheLimitTextsDrawTheirOwnBackground) {
    DataModel::GUIWidgets::CForm form;
    Layout::CGroupLayoutCell column(0, 0, 0, 0, 0, Layout::kVertical);
    std::vector<bool> transparent;
    // The callback receives controls of several kinds, so the cast picks out the texts. Their
    // transparency is read at the moment the table hands them over.
    Audio::Plugin::CCCSettingsTable table(form, column, false, [&](Core::IEnable& control) {
        if (auto* text = dynamic_cast<CGUIParamTextControl*>(&control))
            transparent.push_back(text->GetTextDrawer().IsTransparent());
    });
    Audio::Plugin::CMIDICCSetting setting;
    const DataModel::Objects::CParamInfo info(DataModel::Objects::kParamTypeReal, 0, 1, 0);
    Audio::Plugin::SCCSettingParams params(setting, info, false);
    DataModel::Objects::CCaptureParam learn;
    table.GetCell().AddRow();
    table.AddSetting(params, learn);
    EXPECT_THAT(transparent, testing::ElementsAre(false, false));
}

using TextControl = StageTest;

TEST_F(TextControl, IsDraggedLikeAKnobInTheColourOfItsLook) {
    CParam param(100);
    CGUIParamTextControl control(&param, false);
    control.SetPixelRange(100);
    // Otherwise the text would set the size, and the drag points below need the full height of 60.
    control.GetTextDrawer().SetAutoSizeBoth(false);
    control.GetGraphics().SetStateTextColor(PushableWidget::kNormal, ToColor(kBlue));
    control.GetGraphics().SetStateTextColor(PushableWidget::kPushed, ToColor(kRed));
    Place(control, {100, 60});
    EXPECT_EQ(control.GetTextDrawer().GetTextColor(), ToColor(kBlue));
    const Sketch before = m_stage.GetSketch();

    PressAt(At(2, 50));
    // Moving up by 25 of the 100 pixels in the range adds a quarter of the parameter's 100, which
    // gives 25.
    User::MoveTo(At(2, 25));
    EXPECT_EQ(control.GetTextDrawer().GetTextColor(), ToColor(kRed));
    EXPECT_NE(m_stage.GetSketch(), before);
    User::Release();
    EXPECT_EQ(param.Take(), "[ 25 ]");
    EXPECT_TRUE(std::string_view(control.GetTextViewer().GetValue()).starts_with("25.0"));
}

using TextField = StageTest;

TEST_F(TextField, AClickOrADoubleClickOpensItAndEveryKeystrokeIsWritten) {
    CCaptureString string("Bass");
    CJournal journal(string);
    auto field = std::make_unique<CGUIStringEditableViewer>(&string, true);
    Place(*field);

    User::Click(At(5, 5));
    // The first letter replaces "Bass" instead of being added to it, so the journal shows "a" and
    // then "ab". Return ends the gesture.
    User::Type("ab");
    User::Stroke("Return");
    EXPECT_EQ(journal.Take(), "[ a ab ]");

    field->SetEditOnSingleClick(false);
    User::Click(At(5, 5));
    EXPECT_EQ(journal.Take(), "");
    User::Click(At(5, 5), User::EButton::Left, 2);
    // Destroying the field while its editor is open must still end the gesture; nothing was typed,
    // so no text stands between the brackets.
    field.reset();
    EXPECT_EQ(journal.Take(), "[ ]");
}

TEST_F(TextField, TheRightButtonResetsItInOneGesture) {
    CCaptureString string("Bass");
    string.GetInfo().SetDefaultValue("Track");
    CJournal journal(string);
    CGUIStringEditableViewer field(&string, true);
    Place(field);

    User::Click(At(), User::EButton::Right);
    EXPECT_EQ(journal.Take(), "[ Track ]");
}

} // namespace

} // namespace Quarx::Testing
