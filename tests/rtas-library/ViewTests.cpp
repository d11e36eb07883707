/*
 * Checks how views nest, draw, take the focus and answer keys, clicks and drags, by comparing logs
 * and pixels. The Views fixture puts a root view on the port of a scripted window; Add and
 * AddField hang views under it, Type and Drag send it events, and Picture reads back what was
 * drawn. The last two tests do without the fixture and work with a linked effect. Points and
 * rectangles are written vertical coordinate first.
 */
#include "host-app/view/ViewWindow.h"
#include "rtas-library/DAEError.h"
#include "rtas-library/views/CustomView.h"
#include "rtas-library/views/DescriptionTree.h"
#include "tests/rtas-library/LinkedEffect.h"
#include "tests/support/main/TestFiles.h"

namespace {

using NodeType = SDescriptionNode::EType;

/// Writes what happens to it into a log that the views of a test share.
class CLoggingView : public CCustomView {
public:
    CLoggingView(char name, std::string& log) : m_name(name), m_log(log) { SetEnabled(true); }

    bool AcceptsFocus() const override { return true; }
    void BeginEditing() override { Log("begin"); }
    void EndEditing(bool accept) override { Log(accept ? "accept" : "cancel"); }
    void HandleKey(char character, bool*) override { Log({character}); }
    // The state is compared before the base class receives the new one, so a call that repeats the
    // present state leaves no entry in the log.
    void SetHilite(bool on) override {
        if (on != IsHilited())
            Log(on ? "down" : "up");
        CCustomView::SetHilite(on);
    }

private:
    // The inner parentheses make a string first; without them the two characters in front would be
    // added as integers.
    void Log(const std::string& event) { m_log += m_name + (':' + event) + ' '; }

    char m_name;
    std::string& m_log;
};

class CFakeControlView : public CCustomView, public IControlView {
public:
    void SetProcess(CProcess*, int32_t control, bool) override { index = control; }
    void NotifyEditors() override { ++notifications; }
    void GetControlIndex(int32_t* answer) const override { *answer = index; }
    bool IsHighlighted() const override { return m_highlighted; }
    void GetHighlightInfo(int16_t* color, int16_t*, std::string*) const override { *color = m_color; }
    void SetHighlighted(bool on) override { m_highlighted = on; }
    void SetHighlightInfo(int16_t color, int16_t, const std::string&) override { m_color = color; }

    int32_t index = 0;
    int notifications = 0;

private:
    bool m_highlighted = false;
    int16_t m_color = 0;
};

// The frame is set before the view is handed over because AddSubview nests by it: a view added to
// the root can end up inside one of its subviews. Ownership goes to the tree, and the reference
// does not keep the view alive.
template <class View = CCustomView, class... Arguments>
View& Add(CPlugInView& parent, const Rect& frame, Arguments&&... arguments) {
    auto view = std::make_unique<View>(std::forward<Arguments>(arguments)...);
    view->SetFrame(frame);
    view->SetPort(parent.GetPort());
    return static_cast<View&>(*parent.AddSubview(std::move(view), true));
}

struct Views : testing::Test {
    Views() {
        root.SetFrame({0, 0, 40, 60});
        root.SetPort(&port);
        root.Activate();
    }

    // Fields stand side by side, ten pixels wide: 'c' covers the columns 20 to 29, so a click at
    // {5, 25} hits it.
    CLoggingView& AddField(char name) {
        const int left = 10 * (name - 'a');
        return Add<CLoggingView>(root, MakeRect(0, left, 10, left + 10), name, log);
    }

    std::string Type(char character, uint16_t modifiers = 0) {
        bool handled = false;
        log.clear();
        root.KeyDown({EventRecord::kKeyDown, static_cast<uint32_t>(character), 0, {}, modifiers}, &handled);
        return handled ? log : "unhandled";
    }

    // The path is scripted before the press, because MouseDown follows the whole drag before it
    // returns. The list needs at least one point, where the press lands.
    std::string Drag(std::initializer_list<Point> points, uint32_t message = 0) {
        log.clear();
        window.ScriptDrag(points);
        root.MouseDown({EventRecord::kMouseDown, message, 0, *points.begin()});
        return log;
    }

    /// One hexadecimal digit of red for each pixel.
    std::vector<std::string> Picture(int width, int height) {
        std::vector<std::string> rows(height);
        for (int v = 0; v < height; ++v) {
            for (int h = 0; h < width; ++h)
                rows[v] += "0123456789ABCDEF"[port.GetPixel(MakePoint(h, v)).red >> 12];
        }
        return rows;
    }

    // The order of these members matters: the port is a reference into the window, and the root,
    // declared last, is destroyed first, while the log that its subviews write to still exists.
    CViewWindow window{60, 40};
    CGrafPort& port = window.GetPort();
    std::string log;
    CCustomView root;
};

CDescriptionTree Describe(CDescriptionTree::SubList elements) {
    return CDescriptionTree({std::move(elements)});
}

const SDescriptionNode kID = {NodeType::kCode, static_cast<int32_t>(MakeCode("Abcd"))};
const SDescriptionNode kInverse = {NodeType::kKeyword, static_cast<int32_t>(EKeyword::kInversePlate)};

} // namespace

TEST_F(Views, NestByFrameAndAreFoundLevelByLevel) {
    auto& outer = Add<CPlugInView>(root, {0, 0, 20, 20});
    CCustomView& inner = Add(root, {5, 5, 15, 15});
    CCustomView& beside = Add(root, {0, 30, 20, 50});
    EXPECT_EQ(inner.GetParent(), &outer);
    EXPECT_EQ(root.AddSubview(nullptr, true), nullptr);
    EXPECT_EQ(root.FindSubviewAt({6, 6}), &inner);
    EXPECT_EQ(root.FindSubviewAt({30, 6}), &root);
    EXPECT_EQ(root.FindSubviewAt({40, 6}), nullptr);

    const FourCharCode id = MakeCode("Knob");
    inner.SetID(id);
    beside.SetID(id);
    EXPECT_EQ(root.FindSubview(kNoViewID), nullptr);
    // Both views carry the ID. The search finishes a level before it goes deeper, so the root's
    // direct child wins, although outer with its inner view was added first.
    EXPECT_EQ(root.FindSubview(id), &beside);
    root.RemoveSubview(&beside);
    EXPECT_EQ(root.FindSubview(id), &inner);
}

TEST_F(Views, MovingAndHidingInvalidateOnlyOnAChange) {
    CCustomView& view = Add(root, {5, 5, 15, 15});
    view.MoveTo(5, 5);
    view.Show();
    EXPECT_TRUE(window.TakeInvalidRect().IsEmpty());
    view.MoveTo(20, 10);
    // The old frame {5, 5, 15, 15} and the new one {10, 20, 20, 30} are joined; MoveTo takes the
    // horizontal position first.
    EXPECT_EQ(window.TakeInvalidRect(), (Rect{5, 5, 20, 30}));
    view.Hide();
    view.Hide();
    EXPECT_TRUE(view.GetVisibleRect().IsEmpty());
    view.Show();
    EXPECT_EQ(view.GetFrame(), (Rect{10, 20, 20, 30}));
}

TEST_F(Views, FocusNestsFourDeepAndRestoresThePort) {
    port.SetOrigin({7, 7});
    const auto clip = port.GetClip();
    for (int depth = 0; depth < 4; ++depth)
        root.Focus();
    EXPECT_EQ(port.GetBounds().TopLeft(), Point());
    // A fifth level is refused and must leave the depth as it was, since exactly four calls of
    // Unfocus succeed afterwards.
    EXPECT_THROW(root.Focus(), CDAEError);
    for (int depth = 0; depth < 4; ++depth)
        root.Unfocus();
    EXPECT_THROW(root.Unfocus(), CDAEError);
    EXPECT_EQ(port.GetBounds().TopLeft(), (Point{7, 7}));
    EXPECT_EQ(port.GetClip(), clip);
    EXPECT_EQ(CGrafPort::GetCurrent(), nullptr);
    EXPECT_THROW(CCustomView().Focus(), CDAEError);
}

TEST_F(Views, KeysEditAndMoveTheFocus) {
    AddField('a');
    AddField('b').SetEnabled(false);
    CLoggingView& c = AddField('c');
    CLoggingView& d = AddField('d');
    EXPECT_EQ(Type('x'), "unhandled");
    Drag({{5, 5}});
    EXPECT_EQ(Type('x'), "a:x ");
    EXPECT_EQ(Type(3), "a:accept a:begin ");
    // Tab goes from a to c because b is disabled. With Shift it goes backwards, and both
    // directions wrap round: from a back to d, and from d on to a.
    EXPECT_EQ(Type('\t'), "a:accept c:begin ");
    EXPECT_EQ(Type('\t', EventRecord::kShiftKey), "c:accept a:begin ");
    EXPECT_EQ(Type('\t', EventRecord::kShiftKey), "a:accept d:begin ");
    EXPECT_EQ(Type('\t'), "d:accept a:begin ");
    EXPECT_EQ(Type(27), "a:cancel ");
    EXPECT_EQ(Type('\r'), "unhandled");

    Drag({{5, 25}});
    EXPECT_EQ(Drag({{30, 30}}), "c:cancel ");
    Drag({{5, 25}});
    root.RemoveSubview(&c);
    EXPECT_EQ(Type('x'), "unhandled");
    // Now a is the only field that can take the focus; Tab finds no other, so it accepts the edit
    // and leaves nothing focused.
    d.SetEnabled(false);
    Drag({{5, 5}});
    EXPECT_EQ(Type('\t'), "a:accept ");
    EXPECT_EQ(root.GetFocusView(), nullptr);
}

TEST_F(Views, TheHiliteFollowsThePointerUnlessTheClickIsSynthetic) {
    AddField('a');
    // Down on the press, up on leaving at column 50, down on the return, nothing for the move
    // inside the field, and up on the release.
    EXPECT_EQ(Drag({{5, 5}, {5, 50}, {6, 6}, {7, 7}}), "a:down a:up a:down a:up ");
    EXPECT_EQ(Drag({{5, 5}}, CPlugInView::kSyntheticClick), "");
}

TEST_F(Views, ADraggedViewStaysInsideItsParentAndLeavesNoTrace) {
    CCustomView& knob = Add(root, {10, 10, 20, 20});
    knob.SetPlate(true, CCustomView::kBlue, 0);
    knob.SetEnabled(true);
    knob.SetMovable(true);
    root.Draw(nullptr);
    Drag({{12, 12}, {15, 14}, {13, 11}, {-50, 500}});
    // The knob was gripped two pixels from its top left corner, so the last point asks for top -52
    // and left 498. The frame stops one pixel inside the root.
    EXPECT_EQ(knob.GetFrame(), (Rect{1, 49, 11, 59}));
    const std::vector<uint32_t> dragged = port.GetPixels();
    root.Draw(nullptr);
    EXPECT_EQ(dragged, port.GetPixels());
}

TEST_F(Views, APlateIsBevelledAndGripped) {
    CCustomView& plate = Add(root, {0, 0, 10, 12});
    plate.SetPlate(true, CCustomView::kGrey, CCustomView::kHorizontalGrips);
    // Light digits run along the top and left, dark ones along the bottom and right. The grip is
    // the dark line in the fourth row with a light one under it.
    EXPECT_EQ(Picture(12, 10), (std::vector<std::string>{"DDDDDDDDDDD8", "DBBBBBBBBB82", "DBAAAAAAA852", "DBA88888D852",
                                                         "DBA8DDDDD852", "DBAAAAAAA852", "DBAAAAAAA852", "DB8888888852",
                                                         "D85555555552", "822222222222"}));

    plate.SetFrame({0, 0, 7, 7});
    CDescriptionTree description = Describe({kID, kInverse, {NodeType::kInteger, CCustomView::kLightGrey}});
    plate.ReadDescription(description);
    plate.Draw(nullptr);
    EXPECT_EQ(plate.GetID(), MakeCode("Abcd"));
    EXPECT_EQ(Picture(7, 7),
              (std::vector<std::string>{"333333B", "37777BE", "37BBBEE", "37BDDEE", "37BDDEE", "3BEEEEE", "BEEEEEE"}));
}

TEST_F(Views, ABadDescriptionThrows) {
    // An empty list has a code of its own. The others share one: an inverse plate without an ID, a
    // second ID, and a keyword of 0.
    const struct {
        CDescriptionTree::SubList elements;
        Result code;
    } cases[] = {{{}, -7053}, {{kInverse}, -7400}, {{kID, kID}, -7400}, {{kID, {NodeType::kKeyword, 0}}, -7400}};
    for (const auto& [elements, code] : cases) {
        CDescriptionTree description = Describe(elements);
        try {
            root.ReadDescription(description);
            ADD_FAILURE() << code;
        } catch (const CDAEError& error) {
            EXPECT_EQ(error.GetCode(), code);
        }
    }
}

TEST_F(Views, DrawingBehindAPopUpWaitsUntilItCloses) {
    CGrafPort popUpPort(10, 10);
    window.SetScreenPosition({100, 100});
    // In screen coordinates: with the window at {100, 100} this covers the columns 2 and 3 of its
    // row 0.
    const Rect covered = {100, 102, 101, 104};
    CPlugInView::SetOccluder(&popUpPort, &covered);
    CCustomView& doomed = Add(root, {0, 0, 5, 5});
    doomed.Draw(nullptr);
    EXPECT_EQ(CPlugInView::FindDeferredDraw(doomed), 0);
    // The deferred draw of doomed has to go with it; otherwise closing the pop-up below would draw
    // a deleted view.
    root.DeleteSubviews();

    root.Draw(nullptr);
    EXPECT_EQ(Picture(6, 2), (std::vector<std::string>{"88FF88", "888888"}));
    CPlugInView::SetOccluder(nullptr, nullptr);
    EXPECT_EQ(Picture(6, 1).front(), "888888");
}

TEST(CustomView, TheSharedPatternsLiveExactlyAsLongAsTheViewsThatUseThem) {
    const Quarx::Testing::CTemporaryFolder bundle;
    const SLinkedEffect effect({}, bundle.Path());
    // Exists before the pattern file does, and is destroyed while the described view lives, to
    // show that its end does not take the pattern from the other.
    auto without = std::make_unique<CCustomView>();
    bundle.Write("Contents/Resources/ppat/1001", "\2\1\x10\x10\x10\x20\x20\x20");

    // A weak pointer watches the pattern without prolonging its life. The port below is given an
    // owning pointer, so it has to end in the same scope as the view.
    std::weak_ptr<const Quarx::Platform::Port::SPixPat> pattern;
    {
        CCustomView described;
        CDescriptionTree description = Describe({kID, kInverse});
        described.ReadDescription(description);
        without.reset();
        pattern = described.GetBackPattern();
        ASSERT_FALSE(pattern.expired());

        CGrafPort port(3, 1);
        port.SetBackPattern(pattern.lock());
        port.EraseRect(port.GetBounds());
        EXPECT_EQ(port.GetPixels(), (std::vector<uint32_t>{0xFF101010, 0xFF202020, 0xFF101010}));
    }
    EXPECT_TRUE(pattern.expired());
}

TEST(ProcessView, ControlViewsAreBoundNotifiedAndHighlighted) {
    SLinkedEffect effect;
    CViewWindow window(80, 60);
    CInstance instance(effect.plugIn);
    auto& view = Add<CFakeControlView>(*Inside(instance).GetPlugInView(), {40, 40, 50, 50});
    view.SetID(MakeCode("mode"));
    view.SetEnabled(true);

    instance.AttachView(window);
    EXPECT_EQ(instance.Ask<EntryGetControlAtPoint>(Point{45, 45}), kMode);
    instance.SetControlValue(kMode, 0);
    instance.SetControlValue(kGain, 0);
    // Only the bound control counts: setting kGain does not notify the view.
    EXPECT_EQ(view.notifications, 1);

    const std::pair<int16_t, int16_t> ramps[] = {{1, CCustomView::kBlue}, {4, CCustomView::kGrey}};
    for (const auto& [color, ramp] : ramps) {
        instance.Call<EntrySetControlViewState>(kMode, 1, color);
        EXPECT_EQ(view.GetShadeRamp(), ramp);
    }
    instance.DetachView();
    EXPECT_EQ(view.index, 0);
}
