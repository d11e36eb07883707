/*
 * Builds an editor from dialog resources written as raw bytes and works it as a host would, with
 * drags, key presses, idle rounds and control changes. Word, ItemList and Dialog produce the
 * bytes, and the Editor fixture writes them to a temporary bundle, opens the effect on it and
 * attaches a window. Drags travel from the instance to the views and on to the effect's controls,
 * while the fixture records the touch, set and release requests. The tests then compare control
 * values, view frames and window pixels.
 */
#include "host-app/view/ViewWindow.h"
#include "platform/port/Menu.h"
#include "platform/port/Ticks.h"
#include "rtas-library/ControlValues.h"
#include "rtas-library/views/DialEditor.h"
#include "rtas-library/views/DialogItem.h"
#include "rtas-library/views/ItemListView.h"
#include "rtas-library/views/PopupEditors.h"
#include "rtas-library/views/ProcessControlView.h"
#include "rtas-library/views/StaticTextView.h"
#include "rtas-library/views/TextEditors.h"
#include "tests/rtas-library/LinkedEffect.h"
#include "tests/support/main/TestFiles.h"

namespace {

namespace Port = Quarx::Platform::Port;

// High byte first: 128 becomes the bytes 0 and 128.
std::string Word(int value) {
    return {static_cast<char>(value >> 8), static_cast<char>(value)};
}

struct SItem {
    Rect rect;
    uint8_t type;
    std::string text;
};

// Type bytes of dialog items; SDialogItem::kDisabled can be combined with either.
constexpr uint8_t kControlItem = 4;
constexpr uint8_t kTextItem = 8;

std::string ItemList(std::initializer_list<SItem> items) {
    // The count is stored less one, so the twelve items of the main dialog give 11.
    std::string bytes = Word(static_cast<int>(items.size()) - 1);
    for (const auto& [rect, type, text] : items) {
        bytes += std::string(4, '\0') + Word(rect.top) + Word(rect.left) + Word(rect.bottom) + Word(rect.right);
        bytes += static_cast<char>(type);
        // The length takes a single byte, so a text may have at most 255 characters.
        bytes += static_cast<char>(text.size());
        // A text of odd length gets a zero byte that its length doesn't count, so the next item
        // starts at an even offset: "one" takes four bytes but is stored with length 3.
        bytes += text + std::string(text.size() % 2, '\0');
    }
    return bytes;
}

// The bounds start at the origin, and ten zero bytes separate them from the ID of the item list,
// which makes 20 bytes in all.
std::string Dialog(int height, int width, int itemList) {
    return Word(0) + Word(0) + Word(height) + Word(width) + std::string(10, '\0') + Word(itemList);
}

/// The test effect with an editor laid out in dialog resources, opened by the host in a window.
struct Editor : testing::Test {
    Editor() {
        const std::string resources = "Contents/Resources/";
        bundle.Write(resources + "DLOG/128", Dialog(240, 200, 128));
        // Each text editor is followed by a disabled static text with the same rectangle, which
        // becomes its child. The last slider names the scroll control 'Scrl' where the others name
        // a control of the effect, so dragging it scrolls the list. One item is malformed on
        // purpose.
        bundle.Write(resources + "DITL/128",
                     ItemList({{{10, 10, 50, 50}, kControlItem, "!Dial(('Dia1')('gain'))"},
                               {{60, 10, 80, 110}, kControlItem, "!Slider(('Sld1')('pan '))"},
                               {{90, 10, 106, 70}, kTextItem, "!TextEditor(('Txt1')('gain'))"},
                               {{90, 10, 106, 70}, kTextItem | SDialogItem::kDisabled, "!StaticText(('text')(right))"},
                               {{90, 80, 106, 140}, kTextItem, "!TextEditor(('Txt2')('pan '))"},
                               {{90, 80, 106, 140}, kTextItem | SDialogItem::kDisabled, "!StaticText(('text')(right))"},
                               {{110, 10, 126, 80}, kControlItem, "!TextPopup(('Pop1' plate)('mode'))"},
                               {{130, 10, 146, 80}, kTextItem, "!Dial(('Bad1')('gain') 'ab')"},
                               {{150, 10, 170, 70}, kControlItem, "!ViewPopup(('VPop')('mode')(129 'Rad1'))"},
                               {{180, 10, 200, 60}, kControlItem, "!ItemList(('List')(130 'Scrl' 'NONE'))"},
                               {{180, 70, 200, 90}, kControlItem, "!ScrollControl(('Scrl')(\"Scroll\" 1 0))"},
                               {{205, 10, 225, 110}, kControlItem, "!Slider(('SSld')('Scrl'))"}}));
        // The view pop-up opens this dialog as its menu: a radio group over five backgrounds, each
        // 12 pixels wide, one for each step of the mode.
        bundle.Write(resources + "DLOG/129", Dialog(20, 60, 129));
        bundle.Write(
            resources + "DITL/129",
            ItemList({{{0, 0, 20, 60}, kControlItem, "!RadioGroup(('Rad1')('NONE'))"},
                      {{0, 0, 20, 12}, kControlItem | SDialogItem::kDisabled, "!Background(('Ch0' plate))"},
                      {{0, 12, 20, 24}, kControlItem | SDialogItem::kDisabled, "!Background(('Ch1' plate))"},
                      {{0, 24, 20, 36}, kControlItem | SDialogItem::kDisabled, "!Background(('Ch2' plate))"},
                      {{0, 36, 20, 48}, kControlItem | SDialogItem::kDisabled, "!Background(('Ch3' plate))"},
                      {{0, 48, 20, 60}, kControlItem | SDialogItem::kDisabled, "!Background(('Ch4' plate))"}}));
        // The items are 40 pixels wide, 120 together, while the 'List' view shows only 50, so
        // there is something to scroll.
        bundle.Write(resources + "DITL/130", ItemList({{{0, 0, 20, 40}, kTextItem, "one"},
                                                       {{0, 40, 20, 80}, kTextItem, "two"},
                                                       {{0, 80, 20, 120}, kTextItem, "three"}}));
        // The dialog ID is a global, so it is set just while the effect and the instance are made,
        // then put back to -1 so that later tests don't pick up this dialog.
        gainDialogID = 128;
        effect = std::make_unique<SLinkedEffect>(SHostSettings{}, bundle.Path());
        instance = std::make_unique<CInstance>(effect->plugIn);
        gainDialogID = -1;
        // Each recorded request takes five characters, a four-letter code and a space, which the
        // drag test relies on when it cuts the string.
        instance->SetRequestListener([this](const SHostRequest& request) {
            if (request.code == SHostRequest::kTouch || request.code == SHostRequest::kRelease ||
                request.code == SHostRequest::kSetValue)
                requests += Port::CodeToText(request.code) + ' ';
        });
        instance->AttachView(window);
    }

    ~Editor() override {
        // Members are destroyed in reverse order, the window before the instance, so the view has
        // to leave the window first.
        instance->DetachView();
        // One test shrinks the desktop, which is global state, so the usual size is restored after
        // each test.
        Port::SetDesktopBounds({0, 0, 768, 1024});
    }

    CPlugInView& Root() { return *Inside(*instance).GetPlugInView(); }

    // The parameter's type admits only four letters and the closing zero, so an ID of another
    // length doesn't compile. A view of another class makes the cast throw.
    template <class View>
    View& Find(const char (&id)[5]) {
        return dynamic_cast<View&>(*Root().FindSubview(MakeCode(id)));
    }

    int32_t Value(int32_t control) { return instance->GetControlValue(control); }

    // The order matters: the instance goes before the effect it belongs to, and the effect before
    // the folder that holds its resources.
    const Quarx::Testing::CTemporaryFolder bundle;
    std::unique_ptr<SLinkedEffect> effect;
    std::unique_ptr<CInstance> instance;
    CViewWindow window{200, 240};
    std::string requests;
};

} // namespace

TEST_F(Editor, ADialogBuildsANestedTreeOfDescribedViews) {
    EXPECT_EQ(Root().GetFrame(), (Rect{0, 0, 240, 200}));
    auto& editor = Find<CTextControlEditor>("Txt1");
    EXPECT_EQ(editor.GetTextView(), Root().FindSubview(MakeCode("text")));
    EXPECT_EQ(editor.GetTextView()->GetParent(), &editor);
    EXPECT_NE(dynamic_cast<CProcessControlView*>(Find<CDialControlEditor>("Dia1").GetControlView()), nullptr);
    EXPECT_NE(Find<CSliderControlEditor>("Sld1").GetKnob(), nullptr);
    EXPECT_EQ(Find<CViewPopupControlEditor>("VPop").GetLinkedEditor(0)->GetID(), MakeCode("Rad1"));

    // 'ab' is no constant, so the item shows its text.
    CPlugInView* fallback = Root().FindSubviewAt(MakePoint(20, 135));
    // MakePoint takes h before v, so the point is h 20, v 135, inside the malformed item at 130 to
    // 146.
    ASSERT_NE(dynamic_cast<CStaticTextView*>(fallback), nullptr);
    EXPECT_EQ(static_cast<CStaticTextView*>(fallback)->GetText(), "!Dial(('Bad1')('gain') 'ab')");
}

TEST_F(Editor, DragsChangeTheControlBetweenATouchAndARelease) {
    const std::vector<uint32_t> untouched = window.GetPort().GetPixels();
    const int32_t gain = Value(kGain);
    const int32_t pan = Value(kPan);
    auto& slider = Find<CSliderControlEditor>("Sld1");
    EXPECT_EQ(slider.GetKnob()->GetFrame().left, 10);

    // Points are (v, h): to the left of the dial's centre, then below it.
    const struct {
        std::initializer_list<Point> drag;
        int32_t control;
        int32_t value;
    } drags[] = {{{{30, 12}, {49, 30}, {49, 30}}, kGain, INT32_MAX - 1},
                 {{{70, 12}, {70, 40}, {70, 100}}, kPan, INT32_MAX}};
    for (const auto& [drag, control, value] : drags) {
        // The string is emptied so that its first and last codes belong to this drag alone.
        requests.clear();
        instance->Drag(drag);
        EXPECT_EQ(requests.substr(0, 5), "TUCH ") << control;
        EXPECT_EQ(requests.substr(requests.size() - 5), "RELS ") << control;
        EXPECT_NE(requests.find("SETV"), std::string::npos) << control;
        EXPECT_EQ(Value(control), value) << control;
    }
    // The mouse stopped at h 100, yet the knob's right edge is at 110, the end of the slider.
    EXPECT_EQ(slider.GetKnob()->GetFrame().right, 110);
    EXPECT_NE(window.GetPort().GetPixels(), untouched);

    // The host moves them back, and the pixels follow.
    instance->SetControlValue(kGain, gain);
    instance->SetControlValue(kPan, pan);
    instance->UpdateView();
    EXPECT_EQ(slider.GetKnob()->GetFrame().left, 10);
    // Comparing the whole window also shows that neither drag left traces behind.
    EXPECT_EQ(window.GetPort().GetPixels(), untouched);
}

TEST_F(Editor, TypedValuesAreSetOnReturnAndDroppedOnEscape) {
    // The click at v 98, h 30 falls in 'Txt1' and starts the editing that the keys need.
    instance->Drag({{98, 30}});
    auto& editor = Find<CTextControlEditor>("Txt1");
    ASSERT_TRUE(editor.IsEditing());
    for (const char character : std::string("1.5"))
        instance->PressKey(character);
    // The field shows what was typed, black on white, over the value's text.
    EXPECT_EQ(window.GetPort().GetPixel(MakePoint(15, 98)), Port::kWhite);
    EXPECT_TRUE(instance->PressKey('\r'));
    instance->Idle();
    // The gain's text runs from 0 to 2, so 1.5 lies three quarters of the way up the control's
    // range. The tolerance allows for the conversion to an integer and back.
    EXPECT_NEAR(ControlLongToRangeDouble(Value(kGain), 0, 2), 1.5, 1e-6);
    EXPECT_FALSE(editor.IsEditing());

    instance->Drag({{98, 30}});
    instance->PressKey('1');
    // 27 is the Escape character. The typed 1 must be lost and 1.5 remain.
    instance->PressKey(27);
    instance->Idle();
    EXPECT_NEAR(ControlLongToRangeDouble(Value(kGain), 0, 2), 1.5, 1e-6);

    instance->Drag({{98, 30}});
    // Tab ends this field and moves on to the other text editor.
    instance->PressKey('\t');
    EXPECT_FALSE(editor.IsEditing());
    EXPECT_TRUE(Find<CTextControlEditor>("Txt2").IsEditing());
}

TEST_F(Editor, APopUpTallerThanTheScreenScrollsAndPicks) {
    // Replaces the tick clock for this test, so that the menu's scrolling delays can be measured.
    const Port::CScriptedTicks ticks;
    // The screen is now 70 pixels high, from 80 to 150, too low for the five steps of the menu.
    Port::SetDesktopBounds({80, 0, 150, 400});
    auto& popUp = Find<CTextPopupControlEditor>("Pop1");
    const int32_t before = Value(kMode);
    // The menu hides its first steps above the screen: hold the mouse in the top band, then on the second step.
    instance->Drag({{118, 20}, {90, 40}, {90, 40}, {110, 40}, {110, 40}});
    EXPECT_GT(ticks.GetDelayed(), 0u);

    // Scrolled to its top, the menu hides its last step below a band with an arrow.
    const SMenuPlace& place = popUp.GetMenuPlace();
    EXPECT_EQ(place.items.top, 85);
    EXPECT_EQ(place.bands, SMenuPlace::kBottomBand);
    // Halfway across the menu and 7 pixels above its lower edge, inside the band.
    const Point arrow = MakePoint((place.visible.left + place.visible.right) / 2, place.visible.bottom - 7);
    EXPECT_EQ(Port::GetMenuScreen()->GetPixel(arrow), Port::kBlack);
    EXPECT_EQ(Value(kMode), RangeValueToControlLong(1, 0, 4));
    // Guards against a mode that already stood on the second step, where the check above would
    // prove nothing.
    EXPECT_NE(Value(kMode), before);
}

TEST_F(Editor, DrawingBehindAPopUpWaitsUntilItCloses) {
    // While the menu is open, the host sets the gain, whose text lies behind the menu.
    instance->GetLink().PostControlRequest({SControlRequest::EKind::kSetValue, kGain, INT32_MIN});
    instance->Drag({{118, 20}, {118, 20}, {118, 20}});
    EXPECT_EQ(Find<CTextControlEditor>("Txt1").GetTextView()->GetText(), "0.00");
    // -1 means that no drawing is still waiting for this view.
    EXPECT_EQ(CPlugInView::FindDeferredDraw(*Find<CTextControlEditor>("Txt1").GetTextView()), -1);

    // A full redraw must give the same pixels. If the postponed drawing had been lost or the menu
    // had left traces, the two images would differ.
    const std::vector<uint32_t> drawn = window.GetPort().GetPixels();
    window.GetPort().Invalidate(window.GetPort().GetBounds());
    instance->UpdateView();
    EXPECT_EQ(window.GetPort().GetPixels(), drawn);
}

TEST_F(Editor, ARadioGroupInAViewPopUpChangesThePopUpsControl) {
    auto& popUp = Find<CViewPopupControlEditor>("VPop");
    const Point start = {160, 20};
    // The menu puts the chosen step under the click; the next lies 12 pixels to the right.
    instance->Drag({start, start, {160, 32}, {160, 32}});
    // The group is described with 'NONE' and has no control view of its own; its choice goes to
    // the pop-up's control.
    EXPECT_EQ(popUp.GetLinkedEditor(0)->GetControlView(), nullptr);
    // One step to the right ends on the last of the five, so the mode starts just below it.
    EXPECT_EQ(Value(kMode), INT32_MAX);
}

TEST_F(Editor, AScrollControlMovesItsListFromEndToEnd) {
    auto& list = Find<CItemListView>("List");
    auto& scroll = Find<CScrollControlView>("Scrl");
    EXPECT_EQ(scroll.GetNumSteps(), 3);
    EXPECT_EQ(scroll.GetValue(), INT32_MIN);
    // The drag goes past the slider's end at 110, so the list must stop with its last item against
    // the right edge of the frame and not run on.
    instance->Drag({{215, 12}, {215, 120}});
    EXPECT_EQ(list.GetContentBounds().right, list.GetFrame().right);
    instance->Drag({{215, 108}, {215, 0}});
    EXPECT_EQ(list.GetContentBounds().left, list.GetFrame().left);
}
