/*
 * Builds views from the text descriptions and resource files a plug-in would carry, then checks
 * how they bind, draw and answer the mouse and keyboard. Most tests make their views in a root
 * view that belongs to a window and call Connect once all of them exist, because that is when
 * editors look up their control views by id. Resources are written to a temporary folder before
 * the views that read them are made. Mouse movement is scripted ahead of the click that uses it,
 * and drawing is judged by the pixels of the window's port.
 */
#include "host-app/view/ViewWindow.h"
#include "platform/port/Control.h"
#include "platform/port/Menu.h"
#include "platform/ui/Pasteboard.h"
#include "rtas-library/ControlValues.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/views/DialEditor.h"
#include "rtas-library/views/DialogItem.h"
#include "rtas-library/views/ItemListView.h"
#include "rtas-library/views/MacControlView.h"
#include "rtas-library/views/PictureView.h"
#include "rtas-library/views/PopupEditors.h"
#include "rtas-library/views/ProcessControlView.h"
#include "rtas-library/views/StaticTextView.h"
#include "rtas-library/views/TextEditors.h"
#include "rtas-library/views/ViewDescription.h"
#include "tests/rtas-library/LinkedEffect.h"
#include "tests/support/main/TestFiles.h"

namespace {

namespace Port = Quarx::Platform::Port;

/// A picture resource of one colour.
std::string Picture(uint8_t red) {
    // The lengths are given explicitly because the bytes may include zeros, which would end a
    // plain literal.
    return std::string("\1\1", 2) + static_cast<char>(red) + std::string(2, '\0');
}

Result CodeOf(const std::function<void()>& call) {
    try {
        // An exception of another type passes through and fails the test; kNoError means that
        // nothing was thrown.
        call();
    } catch (const CDAEError& error) {
        return error.GetCode();
    }
    return kNoError;
}

CDescriptionTree Describe(const std::string& text) {
    std::optional<SParsedDescription> parsed = ParseDescription(text);
    EXPECT_TRUE(parsed) << text;
    // A text that cannot be parsed is reported above, and the empty tree lets the test run on.
    return parsed ? std::move(parsed->tree) : CDescriptionTree();
}

/// Views made from descriptions in a tree that is attached to a window, with the test effect's resource file.
struct Kinds : testing::Test {
    Kinds() {
        // A Rect is top, left, bottom, right, so the root is 100 high and 200 wide and covers the
        // window.
        root.SetFrame({0, 0, 100, 200});
        root.SetPort(&port);
        root.Activate();
    }

    template <class View>
    View& Make(const std::string& text, const Rect& frame) {
        bool described = false;
        std::unique_ptr<CPlugInView> made = CreateViewFromItem({frame, SDialogItem::kControl, text}, &described);
        EXPECT_NE(made, nullptr) << text;
        // The root owns the view from here on, so the returned reference holds until the root's
        // subviews are deleted.
        CPlugInView& view = *root.AddSubview(std::move(made), true);
        view.FinishCreate();
        // The port comes last because views for standard controls create their control when they
        // get one.
        view.SetPort(&port);
        return dynamic_cast<View&>(view);
    }

    std::string Resource(const std::string& name) { return "Contents/Resources/" + name; }

    // The order of these members matters: the effect needs the folder's path, the port is a
    // reference into the window, and the root goes first at the end, while the others still exist.
    const Quarx::Testing::CTemporaryFolder bundle;
    const SLinkedEffect effect{{}, bundle.Path()};
    CViewWindow window{200, 100};
    CGrafPort& port = window.GetPort();
    CCustomView root;
};

} // namespace

TEST(ControlView, TheMiddleStepOfAnOddCountIsZero) {
    const struct {
        int32_t steps;
        int32_t index;
        int32_t value;
    } cases[] = {{3, 1, 0},         {3, 0, INT32_MIN}, {3, 2, INT32_MAX}, {4, 1, RangeValueToControlLong(1, 0, 3)},
                 {1, 5, INT32_MIN}, {0, 0, INT32_MIN}};
    // With three steps, index 1 gives exactly 0. With fewer than two steps there is nothing to
    // choose, so index 5 gives INT32_MIN and comes back as 0.
    for (const auto& [steps, index, value] : cases) {
        CControlView view;
        view.SetNumSteps(steps);
        EXPECT_EQ(view.IndexToValue(index), value) << steps << ' ' << index;
        EXPECT_EQ(view.ValueToIndex(value), steps < 2 ? 0 : index) << steps << ' ' << index;
    }
}

TEST_F(Kinds, EditorsBindOnlyToControlViews) {
    Make<CStaticTextView>("!StaticText(('Stat')(\"x\"))", {0, 0, 10, 10});
    auto& onText = Make<CDialControlEditor>("!Dial(('Dia1')('Stat'))", {20, 0, 40, 20});
    auto& onNothing = Make<CDialControlEditor>("!Dial(('Dia2')('Ctl1'))", {20, 20, 40, 40});
    auto& unbound = Make<CDialControlEditor>("!Dial(('Dia3')('NoId'))", {20, 40, 40, 60});
    // The three dials name a view that is no control view, an id that no view has, and 'NoId'. For
    // the second one Connect makes a new control view, while the other two stay unbound.
    root.Connect();

    EXPECT_EQ(onText.GetControlView(), nullptr);
    ASSERT_NE(dynamic_cast<CProcessControlView*>(onNothing.GetControlView()), nullptr);
    EXPECT_EQ(onNothing.GetControlView()->GetID(), MakeCode("Ctl1"));
    // The control view made by Connect is appended behind the views that were there, so it is the
    // last sibling.
    CPlugInView* last = root.GetFirstSubview();
    while (last->GetNextSibling())
        last = last->GetNextSibling();
    EXPECT_EQ(last, onNothing.GetControlView());
    EXPECT_EQ(unbound.GetControlView(), nullptr);
    EXPECT_EQ(unbound.GetValue(), 0);

    // An option-click sets the default, also when the button is up at once.
    onNothing.GetControlView()->SetDefaultValue(1234);
    root.MouseDown({EventRecord::kMouseDown, 0, 0, {30, 30}, EventRecord::kOptionKey});
    EXPECT_EQ(onNothing.GetValue(), 1234);
    // The editor already belongs to a control view, and attaching it to another one is refused.
    EXPECT_EQ(CodeOf([&] { CControlView().AttachEditor(&onNothing); }), kErrorCheckFailed);
}

TEST_F(Kinds, HighlightsRedrawTheEditorsOnlyForANewColourOrValue) {
    auto& dial = Make<CDialControlEditor>("!Dial(('Dia1')('Ctl1'))", {0, 0, 40, 40});
    root.Connect();
    CControlView& control = *dial.GetControlView();
    control.SetHighlightInfo(1, 2, "one");
    window.TakeInvalidRect();
    // Resizing to the same size wipes the port to white, so a pixel of another colour later proves
    // that the dial was drawn again.
    port.Resize(200, 100);
    // The new text is stored but causes no drawing, as colour and value are the same as before.
    control.SetHighlightInfo(1, 2, "two");
    EXPECT_EQ(port.GetPixel({20, 20}), Port::kWhite);
    std::string text;
    int16_t color = 0;
    int16_t value = 0;
    control.GetHighlightInfo(&color, &value, &text);
    EXPECT_EQ(text, "two");
    control.SetHighlightInfo(2, 2, "two");
    EXPECT_NE(port.GetPixel({20, 20}), Port::kWhite);
}

TEST_F(Kinds, ItemListsNestTheirItemsAndOffsetThemOnce) {
    auto write = [&](int16_t id, const std::string& bytes) {
        bundle.Write(Resource("DITL/" + std::to_string(id)), bytes);
    };
    // A text of odd length is followed by a zero byte, one of even length such as "bc" below is
    // not.
    const std::string item = std::string(4, '\0') + std::string("\0\0\0\0\0\x14\0\x28", 8) + '\x08' + '\1' + "a" + '\0';
    const std::string inner = std::string(4, '\0') + std::string("\0\5\0\5\0\x0A\0\x0A", 8) + '\x08' + '\2' + "bc";
    // The leading count is one less than the number of items, so an empty list starts with -1.
    write(128, std::string("\xFF\xFF", 2));
    write(129, std::string("\0\0", 2) + item);
    write(130, std::string("\0\1", 2) + item + inner);

    const struct {
        int16_t id;
        // These are direct subviews. List 130 has two items, but the second lies inside the first
        // and becomes its subview, which leaves one.
        int count;
    } lists[] = {{128, 0}, {129, 1}, {130, 1}};
    for (const auto& [id, count] : lists) {
        auto& list = Make<CItemListView>("!ItemList(('List')(" + std::to_string(id) + "))", {30, 50, 90, 150});
        int made = 0;
        for ([[maybe_unused]] CPlugInView& subview : list.Subviews())
            ++made;
        EXPECT_EQ(made, count) << id;
        if (id == 128) {
            EXPECT_EQ(list.GetContentBounds(), Rect());
        }
        if (id == 130) {
            CPlugInView& outer = *list.GetFirstSubview();
            EXPECT_EQ(outer.GetFrame(), (Rect{30, 50, 50, 90}));
            ASSERT_NE(outer.GetFirstSubview(), nullptr);
            // The list's corner 30, 50 is added one time to the inner item's own 5, 5. Adding it
            // again for the nesting would give 65, 105.
            EXPECT_EQ(outer.GetFirstSubview()->GetFrame(), (Rect{35, 55, 40, 60}));
        }
        root.DeleteSubviews();
    }

    // A description with one scroll id is none; the item shows its text.
    bool described = true;
    EXPECT_EQ(
        CreateViewFromItem({{0, 0, 10, 10}, SDialogItem::kStaticText, "!ItemList(('List')(128 'HScr'))"}, &described),
        nullptr);
    // The flag started as true, so this shows that the call writes it even when it makes no view.
    EXPECT_FALSE(described);
}

TEST_F(Kinds, ADialogTakesItsSizeAndItemsFromItsResource) {
    bundle.Write(Resource("DLOG/7"),
                 std::string("\0\x28\0\x32\0\xF0\x01\xC2", 8) + std::string(10, '\0') + std::string("\0\x81", 2));
    bundle.Write(Resource("DITL/129"), std::string("\xFF\xFF", 2));
    CDialogView dialog;
    dialog.SetDialogID(7);
    // The id has to be set first, since this call reads the resource.
    dialog.FinishCreate();
    // The frame starts at 0, 0: the dialog takes over the size of its resource, not the place on
    // the screen.
    EXPECT_EQ(dialog.GetFrame(), (Rect{0, 0, 200, 400}));
    EXPECT_EQ(dialog.GetItemListID(), 129);

    CDialogView missing;
    missing.SetDialogID(8);
    EXPECT_EQ(CodeOf([&] { missing.FinishCreate(); }), kErrorNullEntry);
}

TEST_F(Kinds, AScrollIdBindsOnlyAScrollControlView) {
    bundle.Write(Resource("DITL/128"), std::string("\xFF\xFF", 2));
    Make<CStaticTextView>("!StaticText(('Stat')(\"x\"))", {0, 0, 10, 10});
    auto& list = Make<CItemListView>("!ItemList(('List')(128 'Stat' 'Stat'))", {20, 20, 40, 40});
    root.Connect();
    // The list found no scroll control under 'Stat', so scrolling and disconnecting have to work
    // without one. The test passes when nothing throws.
    list.ScrollBy(0, 0);
    root.Disconnect();
}

TEST_F(Kinds, AScrollControlMapsTheEndsOfItsRangeToTheEndsOfTheList) {
    bundle.Write(Resource("DITL/128"), std::string("\0\0", 2) + std::string(4, '\0') +
                                           std::string("\0\0\0\0\0\x0A\0\xFA", 8) + '\x08' + '\1' + "a" + '\0');
    auto& scroll = Make<CScrollControlView>("!ScrollControl(('Scrl')(\"Scroll\" 1 0))", {0, 0, 10, 10});
    auto& list = Make<CItemListView>("!ItemList(('List')(128 'Scrl' 'NONE'))", {20, 20, 40, 120});
    root.Connect();
    // The content is 250 wide in a frame of 100, which makes two and a half pages, rounded up to 3
    // steps.
    EXPECT_EQ(scroll.GetNumSteps(), 3);
    EXPECT_EQ(scroll.GetValue(), INT32_MIN);

    const struct {
        int32_t value;
        int offset;
    } cases[] = {{INT32_MAX, 150}, {0, 75}, {INT32_MIN, 0}};
    // The farthest offset is 250 - 100 = 150, reached at the top of the range, and the middle
    // value 0 gives half of it, 75.
    for (const auto& [value, offset] : cases) {
        scroll.SetValue(value);
        EXPECT_EQ(list.GetFrame().left - list.GetContentBounds().left, offset) << value;
    }
    scroll.SetValue(INT32_MAX);
    // Setting the same view and direction again must not send the scroll position back to the
    // start.
    scroll.SetScrolledView(&list, CScrollControlView::kHorizontal);
    EXPECT_EQ(scroll.GetValue(), INT32_MAX);

    // Content that fits has one page, and does not scroll.
    scroll.SetScrolledView(&list, CScrollControlView::kVertical);
    EXPECT_EQ(scroll.GetNumSteps(), 1);
    EXPECT_EQ(scroll.GetValue(), INT32_MIN);
    const Rect before = list.GetContentBounds();
    scroll.SetValue(INT32_MAX);
    EXPECT_EQ(list.GetContentBounds(), before);
}

TEST_F(Kinds, PicturesAreSharedByIdAndEachViewKeepsItsOwn) {
    bundle.Write(Resource("PICT/1"), Picture(0x11));
    bundle.Write(Resource("PICT/2"), Picture(0x22));
    auto& first = Make<CPictureView>("!Picture(('Pic1')(normal 1 clicked 2))", {0, 0, 10, 10});
    auto& second = Make<CPictureView>("!Picture(('Pic2')(normal 1 disabled \"ignored\"))", {0, 20, 10, 30});
    CCachedPictureManager& manager = *CPictureView::GetManager();
    // The two views name picture 1 twice and picture 2 once, but the cache holds one entry for
    // each id. The string given for the disabled state loads nothing.
    EXPECT_EQ(manager.GetCount(), 2);
    EXPECT_EQ(first.GetCurrentPicture(), second.GetCurrentPicture());
    EXPECT_EQ(first.GetCurrentPicture()->GetUseCount(), 2);

    // Another picture for one view leaves the other's as it was.
    second.SetPicture(CPictureView::kNormal, 2);
    EXPECT_EQ(first.GetPictureID(CPictureView::kNormal), 1);
    EXPECT_EQ(second.GetPictureID(CPictureView::kNormal), 2);
    // The three states are numbered 0 to 2, so these are the nearest numbers outside on either
    // side.
    for (const int16_t state : {-1, 3}) {
        EXPECT_EQ(CodeOf([&] { first.SetPicture(state, 1); }), kErrorCheckFailed) << state;
        EXPECT_EQ(CodeOf([&] { first.GetPictureID(state); }), kErrorCheckFailed) << state;
    }

    // The clicked picture shows while hilited, the normal one when there is no disabled one.
    first.SetEnabled(true);
    first.SetHilite(true);
    EXPECT_EQ(first.GetCurrentPicture()->GetPictureID(), 2);
    first.SetHilite(false);
    first.SetEnabled(false);
    EXPECT_EQ(first.GetCurrentPicture()->GetPictureID(), 1);
    root.Draw(nullptr);
    // The picture's colour byte 0x11 fills both halves of the 16-bit component.
    EXPECT_EQ(port.GetPixel({5, 5}).red, 0x1111);

    // A missing picture keeps no id, so the next view does not find it.
    second.SetPicture(CPictureView::kClicked, 9);
    EXPECT_EQ(second.GetPictureID(CPictureView::kClicked), -1);
    second.SetPicture(CPictureView::kDisabled, 9);
    // Pictures 1 and 2 are still in use, and the two failed loads of 9 each made an entry of their
    // own: 2 + 2 = 4.
    EXPECT_EQ(manager.GetCount(), 4);
    // Releasing a picture that the cache does not hold leaves its entries alone.
    CCachedPicture stranger;
    manager.Release(&stranger);
    EXPECT_EQ(manager.GetCount(), 4);

    EXPECT_EQ(CodeOf([] {
                  CPictureView view;
                  CDescriptionTree description = Describe("!Picture(('Pic3')())");
                  view.ReadDescription(description);
              }),
              kErrorNullEntry);
    root.DeleteSubviews();
    // The cache goes away with the last picture view, so the pointer taken above must not be used
    // any more.
    EXPECT_EQ(CPictureView::GetManager(), nullptr);

    // A view without pictures that goes takes the cache with it; the others make a new one.
    CPictureView remaining;
    std::make_unique<CPictureView>().reset();
    remaining.SetPicture(CPictureView::kNormal, 1);
    EXPECT_EQ(remaining.GetPictureID(CPictureView::kNormal), 1);
}

TEST_F(Kinds, StandardControlsAreShownTrackedAndMovedButKeepTheirValue) {
    auto& box = Make<CCheckBoxView>("!CheckBox(('Chk1')(\"Check\" 0 1 1))", {10, 10, 30, 80});
    const Port::CControl* control = box.GetControl();
    ASSERT_NE(control, nullptr);
    // The control is created hidden and becomes visible with the first drawing of its view.
    EXPECT_FALSE(control->GetSettings().visible);
    root.Draw(nullptr);
    EXPECT_TRUE(control->GetSettings().visible);

    window.ScriptDrag(std::vector<Point>{{15, 15}, {15, 15}});
    root.MouseDown({EventRecord::kMouseDown, 0, 0, {15, 15}});
    // The click is tracked, but the box is not toggled; the value stays the 1 from the
    // description.
    EXPECT_EQ(control->GetSettings().value, 1);
    box.MoveBy(10, 5);
    // MoveBy takes the horizontal distance first, whereas a Point starts with the vertical one: 10
    // + 5 and 10 + 10 give 15, 20.
    EXPECT_EQ(box.GetControl()->GetBounds().TopLeft(), (Point{15, 20}));

    // Without a port the view has no control, so the pointer fetched at the top is no longer
    // valid. The view remembers the value and gives it to the control it makes next.
    box.SetPort(nullptr);
    EXPECT_EQ(box.GetControl(), nullptr);
    box.SetPort(&port);
    EXPECT_EQ(box.GetControl()->GetSettings().value, 1);

    // An argument too few is a missing entry, while one too many or a number in place of the title
    // fails a check.
    const struct {
        const char* arguments;
        Result code;
    } cases[] = {{"(\"Title\" 0 1)", kErrorNullEntry},
                 {"(\"Title\" 0 1 0 1)", kErrorCheckFailed},
                 {"(1 0 1 0)", kErrorCheckFailed}};
    for (const auto& [arguments, code] : cases) {
        CButtonView button;
        CDescriptionTree description = Describe(std::string("!Button(('Btn1')") + arguments + ")");
        EXPECT_EQ(CodeOf([&] { button.ReadDescription(description); }), code) << arguments;
    }

    CButtonView button;
    button.SetFrame({40, 10, 60, 50});
    button.SetTitle(std::string(300, 'x'));
    button.SetPort(&port);
    // 255 is the longest text that a string with a length byte can hold.
    EXPECT_EQ(button.GetControl()->GetSettings().title.size(), 255u);
    // The base class has no kind of its own; the derived views must supply it.
    EXPECT_EQ(CodeOf([] { CMacControlView().GetControlKind(); }), kErrorCheckFailed);
}

TEST_F(Kinds, AResourceControlLiesWhereItsViewDoes) {
    // Bounds (100, 100, 120, 160) in the resource, a check box titled "Res".
    bundle.Write(Resource("CNTL/5"), std::string("\0\x64\0\x64\0\x78\0\xA0\0\0\0\1\0\1\0\0\0\1\0\0\0\0\3Res", 26));
    CResControlView view;
    view.SetFrame({10, 20, 30, 40});
    // The id must be known before the port is set, because the control is made from the resource
    // at that moment.
    view.SetResourceID(5);
    view.SetPort(&port);
    ASSERT_NE(view.GetControl(), nullptr);
    EXPECT_EQ(view.GetControl()->GetBounds(), (Rect{10, 20, 30, 80}));
    // The resource's bounds are 20 high and 60 wide. Moved to the view's corner 10, 20 they end at
    // 30, 80, and the view gives up its own right edge of 40 for that.
    EXPECT_EQ(view.GetFrame(), (Rect{10, 20, 30, 80}));
    EXPECT_EQ(view.GetControl()->GetSettings().title, "Res");

    CResControlView without;
    EXPECT_EQ(CodeOf([&] { without.SetPort(&port); }), kErrorCheckFailed);
}

TEST_F(Kinds, StaticTextsJoinTheirTextsAndTheLastJustificationWins) {
    auto& text = Make<CStaticTextView>("!StaticText(('Stat')(left \"ab\" right \"cd\"))", {0, 0, 20, 60});
    EXPECT_EQ(text.GetText(), "abcd");
    EXPECT_EQ(text.GetJustification(), CStaticTextView::kFlushRight);
    // A word that this kind of view does not know is refused, not skipped.
    EXPECT_EQ(CodeOf([] {
                  CStaticTextView view;
                  CDescriptionTree description = Describe("!StaticText(('Stat')(plate))");
                  view.ReadDescription(description);
              }),
              kErrorCheckFailed);

    root.Draw(nullptr);
    window.TakeInvalidRect();
    // The picture taken here only supplies the number of pixels for the comparisons below.
    const std::vector<uint32_t> drawn = port.GetPixels();
    port.Resize(200, 100);
    // Setting the text it already has draws nothing, so the wiped port stays white; another text
    // is drawn at once.
    text.SetText("abcd");
    EXPECT_EQ(port.GetPixels(), std::vector<uint32_t>(drawn.size(), 0xFFFFFFFF));
    text.SetText("xy");
    EXPECT_NE(port.GetPixels(), std::vector<uint32_t>(drawn.size(), 0xFFFFFFFF));
}

TEST(StaticTextView, TheEditBoxIsOneLineHighInTheMiddle) {
    // The line is 13 high and centred with the half pixel dropped: in a frame of 40, (40 - 13) / 2
    // gives 13, and the box ends at 26. In a frame of 16 it would end at 14, so it is cut to 13,
    // three above the frame's bottom.
    const struct {
        Rect frame;
        Rect box;
    } cases[] = {{{0, 0, 16, 60}, {1, 1, 13, 57}}, {{0, 0, 30, 60}, {8, 1, 21, 57}}, {{0, 0, 40, 60}, {13, 1, 26, 57}}};
    for (const auto& [frame, box] : cases) {
        const Rect edit = CStaticTextView().GetEditRect(frame);
        EXPECT_EQ(edit, box) << frame.bottom;
        EXPECT_LE(edit.bottom, frame.bottom - 3) << frame.bottom;
    }
}

TEST(StaticTextView, PastesTheTextOfTheClipboardThatAnyProgramPutThere) {
    Quarx::Platform::CPasteboard& clipboard = Quarx::Platform::CPasteboard::GetGeneral();
    // The clipboard is shared by the whole process, so the test empties it before and after its
    // use.
    clipboard.Clear();
    EXPECT_EQ(CStaticTextView().PasteText(), "");
    clipboard.SetData("UTF8_STRING", std::string(300, 'x'));
    // The pasted text is cut to the 255 characters that a string with a length byte can hold.
    EXPECT_EQ(CStaticTextView().PasteText(), std::string(255, 'x'));
    clipboard.Clear();
}

TEST(DialControlEditor, AnglesBecomeValuesOfTheirStep) {
    const struct {
        const char* options;
        // Points are vertical first, so 50, 100 is the right edge, 100, 50 the bottom and 50, 0
        // the left edge. A cyclical dial uses the full turn: the bottom is the end of the range
        // and the left edge lies halfway down to the minimum.
        Point point;
        int32_t value;
    } cases[] = {
        {"", {50, 100}, 20388 * 65536 + 40776},
        {"cyclical", {100, 50}, 0x7FFFFFFE},
        {"cyclical", {50, 0}, -16384 * 65536},
        {"reverse", {50, 100}, -20388 * 65536},
    };
    for (const auto& [options, point, value] : cases) {
        CDialControlEditor dial;
        dial.SetFrame({0, 0, 100, 100});
        CDescriptionTree description = Describe(std::string("!Dial(('Dia1')('NoId')(") + options + "))");
        dial.ReadDescription(description);
        EXPECT_EQ(dial.AngleToValue(point, 0), value) << options;
        // The second argument is the current value, which is kept when the angle falls into the
        // same step. Moving 1000 towards zero stays within that step and cannot overflow at
        // 0x7FFFFFFE.
        const int32_t sameStep = value > 0 ? value - 1000 : value + 1000;
        EXPECT_EQ(dial.AngleToValue(point, sameStep), sameStep) << options;
    }
    CDialControlEditor dial;
    dial.SetFrame({0, 0, 100, 100});
    // Zero is the middle of the range, where the pointer stands upright.
    dial.SetValue(0);
    // Straight up; the tip's coordinates are truncated.
    EXPECT_EQ(dial.GetHotPoint(), (Point{8, 49}));
}

TEST_F(Kinds, ASliderMovesItsKnobByItsTravel) {
    auto& slider = Make<CSliderControlEditor>("!Slider(('Sld1')('Ctl1'))", {0, 0, 20, 100});
    root.Connect();
    EXPECT_EQ(slider.GetThumbRect(), (Rect{0, 0, 20, 15}));
    const int32_t start = slider.GetValue();

    // A click on the groove changes nothing; with Command the mouse moves six times farther.
    window.ScriptDrag(std::vector<Point>{{10, 50}, {10, 90}});
    // The thumb covers 0 to 15, so a press at 50 is on the groove and the scripted drag to 90 has
    // no effect.
    root.MouseDown({EventRecord::kMouseDown, 0, 0, {10, 50}});
    EXPECT_EQ(slider.GetValue(), start);
    window.ScriptDrag(std::vector<Point>{{10, 5}, {10, 17}});
    root.MouseDown({EventRecord::kMouseDown, 0, 0, {10, 5}, 0x0100});
    // The slider is 100 wide and its thumb 15, which leaves a travel of 85. At a sixth of the
    // speed that is 510 positions, and the drag from 5 to 17 covers 12 of them.
    EXPECT_EQ(slider.GetValue(), RangeValueToControlLong(12, 0, 85 * 6));
    // The same 12 positions move the knob by 12 / 6 = 2 pixels.
    EXPECT_EQ(slider.GetKnob()->GetFrame().left, 2);
}

TEST_F(Kinds, ATextEditorWithoutItsStaticTextOpensNoField) {
    auto& alone = Make<CTextControlEditor>("!TextEditor(('Txt1')('Ctl1'))", {0, 0, 20, 60});
    auto& overPlate = Make<CTextControlEditor>("!TextEditor(('Txt2')('Ctl1'))", {30, 0, 50, 60});
    // This view has the id 'text' and lies over the second editor, but it is no static text, so
    // that editor finds no text view either.
    Make<CCustomView>("!Background(('text' plate))", {30, 0, 50, 60}).SetEnabled(false);
    root.Connect();
    root.Activate();
    // Clicking, starting, pressing Return, notifying and ending must all pass quietly when there
    // is no field to work on.
    for (CTextControlEditor* editor : {&alone, &overPlate}) {
        EXPECT_EQ(editor->GetTextView(), nullptr);
        root.MouseDown({EventRecord::kMouseDown, 0, 0, MakePoint(10, editor->GetFrame().top + 10)});
        editor->BeginEditing();
        EXPECT_FALSE(editor->IsEditing());
        bool handled = true;
        root.KeyDown({EventRecord::kKeyDown, '\r', 0, {}}, &handled);
        editor->GetControlView()->NotifyEditors();
        editor->EndEditing(true);
    }
    // Ending must also work once the port is gone.
    root.SetPort(nullptr);
    alone.EndEditing(false);
}

TEST_F(Kinds, ArrowsStepATextEditorsControl) {
    auto& editor = Make<CTextControlEditor>("!TextEditor(('Txt1')(reverse 'Ctl1'))", {0, 0, 20, 60});
    // The static text covers the editor but is disabled, and the click below still starts the
    // editing.
    Make<CStaticTextView>("!StaticText(('text'))", {0, 0, 20, 60}).SetEnabled(false);
    root.Connect();
    CControlView& control = *editor.GetControlView();
    control.SetNumSteps(3);
    control.SetIndex(0);
    root.Activate();
    root.MouseDown({EventRecord::kMouseDown, 0, 0, {10, 10}});
    ASSERT_TRUE(editor.IsEditing());

    // 30 and 31 are the characters of the up and down arrows. Because of "reverse", down raises
    // the index: it goes 0, 1, 2 and stops at the last step, and an arrow at either end still
    // counts as handled.
    const struct {
        char key;
        bool handled;
        int32_t index;
    } keys[] = {{30, true, 0}, {31, true, 1}, {31, true, 2}, {31, true, 2}, {'x', false, 2}};
    for (const auto& [key, handled, index] : keys) {
        // The flag starts as the opposite of the expected answer, so a call that fails to write it
        // is noticed.
        bool answer = !handled;
        root.KeyDown({EventRecord::kKeyDown, static_cast<uint32_t>(key), 0, {}}, &answer);
        EXPECT_EQ(answer, handled) << int{key};
        EXPECT_EQ(control.GetIndex(), index) << int{key};
    }
    // A change while editing puts the new text into the field, all of it selected.
    control.SetIndex(1);
    control.NotifyEditors();
    EXPECT_EQ(editor.GetField()->GetText(), "0");
    // Index 1 of three steps is the value 0, shown as "0", so selecting all of it covers one
    // character.
    EXPECT_EQ(editor.GetField()->GetSelectionEnd() - editor.GetField()->GetSelectionStart(), 1u);
}

TEST_F(Kinds, ATextPopUpPlacesItsMenuAroundAClickAboveIt) {
    auto& popUp = Make<CTextPopupControlEditor>("!TextPopup(('Pop1')('Ctl1'))", {0, 0, 16, 60});
    root.Connect();
    popUp.GetControlView()->SetNumSteps(3);
    Port::CCustomMenu& menu = *popUp.GetMenu();
    // The current port is global, so it is reset at the end of the test, before the window that
    // owns this port goes away.
    Port::CGrafPort::SetCurrent(&port);
    Port::SMenuMessage size = {.message = Port::SMenuMessage::kSize};
    menu.Send(size);
    EXPECT_GT(menu.GetHeight(), 0);
    Port::SMenuMessage theme = {.message = Port::SMenuMessage::kThemeQuery};
    menu.Send(theme);
    EXPECT_EQ(theme.answer, 0x7473);

    // Above the screen's inset the click point lies above the visible menu.
    popUp.SetScreenBounds({0, 0, 400, 400});
    Port::SMenuMessage place = {.message = Port::SMenuMessage::kPopUp, .point = {2, 100}};
    menu.Send(place);
    // The rectangle of all items may reach beyond the visible part, and it has to contain the row
    // of the click, 2, even though the visible menu begins below it.
    const Rect items = popUp.GetMenuPlace().items;
    EXPECT_TRUE(items.top <= place.point.v && place.point.v < items.bottom) << items.top;
    EXPECT_EQ(place.rect, popUp.GetMenuPlace().visible);
    Port::CGrafPort::SetCurrent(nullptr);
}

TEST_F(Kinds, ARadioGroupChoosesAmongItsStepsAndFramesTheHighlight) {
    auto& group = Make<CRadioGroupControlEditor>("!RadioGroup(('Rad1')('Ctl1')(\"EnableHighlight\"))", {0, 0, 10, 40});
    // Four choices of 10 pixels each fill the group's width of 40, one more than the control has
    // steps.
    for (int choice = 0; choice < 4; ++choice)
        Make<CCustomView>("!Background(('Ch" + std::to_string(choice) + "x'))",
                          MakeRect(0, choice * 10, 10, choice * 10 + 10))
            .SetEnabled(false);
    root.Connect();
    CControlView& control = *group.GetControlView();
    control.SetNumSteps(3);
    control.NotifyEditors();
    EXPECT_EQ(group.GetSelectedView(), group.GetFirstSubview());

    const struct {
        Point point;
        int32_t index;
    } clicks[] = {{{5, 25}, 2}, {{5, 35}, 2}, {{5, 15}, 1}};
    // A click at 25 hits the third choice, index 2. The fourth choice at 35 has no step, so the
    // index is still 2 after it, and 15 leads to index 1.
    for (const auto& [point, index] : clicks) {
        root.MouseDown({EventRecord::kMouseDown, 0, 0, point});
        control.NotifyEditors();
        EXPECT_EQ(control.GetIndex(), index) << point.h;
    }

    // The colour 7 is not among the known ones and is framed in the same green as 2.
    const struct {
        int16_t color;
        RGBColor frame;
    } colors[] = {{0, {0xFFFF, 0, 0}}, {2, {0, 0xDDDD, 0}}, {7, {0, 0xDDDD, 0}}, {3, {0xFFFF, 0xCCCC, 0}}};
    control.SetHighlighted(true);
    for (const auto& [color, frame] : colors) {
        control.SetHighlightInfo(color, 0, "");
        root.Draw(nullptr);
        EXPECT_EQ(port.GetPixel({0, 20}), frame) << color;
    }
}

TEST_F(Kinds, AViewPopUpLinksOnlyEditorsAndAtMostFour) {
    bundle.Write(Resource("DLOG/129"), std::string(4, '\0') + std::string("\0\x14\0\x3C", 4) + std::string(10, '\0') +
                                           std::string("\0\x81", 2));
    // The popup below names both items as linked editors, but the second is a static text.
    const std::string items[] = {"!RadioGroup(('Rad1')('NONE'))", "!StaticText(('Stat')(\"x\"))"};
    std::string list = std::string("\0\1", 2);
    for (const std::string& text : items) {
        // The text's length goes into one byte, and the padding on the next line keeps the items
        // at even offsets.
        list += std::string(4, '\0') + std::string("\0\0\0\0\0\x14\0\x3C", 8) + '\x04' + static_cast<char>(text.size());
        list += text + std::string(text.size() % 2, '\0');
    }
    bundle.Write(Resource("DITL/129"), list);
    auto& popUp = Make<CViewPopupControlEditor>("!ViewPopup(('VPop')('Ctl1')(129 'Rad1' 'Stat'))", {0, 0, 20, 60});
    EXPECT_NE(popUp.GetLinkedEditor(0), nullptr);
    // A link to a view that is no editor stays empty and does not make the popup fail.
    EXPECT_EQ(popUp.GetLinkedEditor(1), nullptr);
    EXPECT_EQ(popUp.GetLinkedEditor(0)->GetControlView(), nullptr);

    bool described = true;
    // Five ids are one more than a popup can link, so the whole description is rejected instead of
    // being cut to four.
    EXPECT_EQ(CreateViewFromItem({{0, 0, 20, 60},
                                  SDialogItem::kControl,
                                  "!ViewPopup(('VPop')('Ctl1')(129 'a123' 'b123' 'c123' 'd123' 'e123'))"},
                                 &described),
              nullptr);
    EXPECT_FALSE(described);
}
