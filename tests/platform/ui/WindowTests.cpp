/*
 * Tests windows, views, buttons and alerts on a real display by acting as the user does and
 * reading back pixels, focus and geometry. The fixture shows a window before each test; its Add
 * helper puts views into it, mostly probes that paint half of themselves and count actions. Bitmap
 * views tell whether a painting went straight to the screen or through GTK, with two counters for
 * GTK paintings and for events that were sent. Code that must act during a modal run is queued
 * with User::Later before RunModal blocks. View coordinates count from the bottom unless a view is
 * flipped, while the points for User::At count from the top left.
 */
#include "platform/graphics/DrawContext.h"
#include "platform/graphics/NativeImage.h"
#include "platform/system/UserAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/WindowPeer.h"
#include "platform/ui/runtime/NativeClass.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/gui/ShownMenus.h"
#include "tests/support/gui/User.h"

#include <gdk/gdkx.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string_view>

namespace Quarx::Platform {
namespace {

using namespace Testing;

// Serves both as the action that buttons send and as the message that the probe's class answers.
constexpr ObjectMessage kAction{"action:"};

/// Fills the half of itself that lies at its origin, and counts the actions that it is sent.
class CProbe : public CView {
public:
    // The class is registered on the first call and kept in a static, so later calls return the
    // same one.
    static CClass* StaticClass() {
        static CClass* const probeClass =
            TNativeClass<CProbe>("Probe", CView::StaticClass())
                .Add(Messages::kIsFlipped, [](CObject* self, Selector) { return static_cast<CProbe*>(self)->flipped; })
                .Add(kAction,
                     [](CObject* self, Selector, CObject*) {
                         auto* probe = static_cast<CProbe*>(self);
                         ++probe->actions;
                         // Called after the count has gone up, so a callback sees its own action
                         // included. It may be empty, unlike onResign, which is called unchecked
                         // and so must hold a function.
                         if (probe->onAction)
                             probe->onAction();
                     })
                .Register();
        return probeClass;
    }

    void OnDraw(UIRect) override {
        GetDrawContext()->SetFillColor(color);
        // The origin is at the bottom left of an upright view and at the top left of a flipped
        // one, so the painted half shows which way up the view is.
        GetDrawContext()->FillRect({0, 0, GetFrame().size.width, GetFrame().size.height / 2});
    }
    bool OnAcceptsFirstResponder() override { return true; }
    bool OnResignFirstResponder() override { return onResign(); }

    SDrawColor color{1, 0, 0};
    bool flipped = false;
    int actions = 0;
    std::function<bool()> onResign = [] { return true; };
    std::function<void()> onAction;
};

class PlatformWindow : public testing::Test {
protected:
    void SetUp() override { window->MakeKeyAndOrderFront(); }

    // The returned pointer owns nothing: the local reference ends here and the parent keeps the
    // view. It is good only as long as the view stays in the tree. Without a parent the view goes
    // into the window's content view.
    template <class T = CProbe>
    T* Add(const UIRect& frame, CView* parent = nullptr) {
        const auto view = Make<T>();
        view->SetFrame(frame);
        (parent ? parent : window->GetContentView())->AddSubview(*view);
        return view.Get();
    }

    TRef<CWindow> window = CWindow::Create({{100, 500}, {200, 100}}, CWindow::kTitled | CWindow::kClosable);
};

TEST_F(PlatformWindow, ViewsPaintInTheirOwnSpaceClippedAndBlended) {
    CProbe* upright = Add({{0, 0}, {40, 40}});
    CProbe* flipped = Add({{50, 0}, {40, 40}});
    flipped->flipped = true;
    CProbe* child = Add({{30, 0}, {40, 20}}, flipped);
    child->color = {0, 0, 1};
    // Taken at a place that no probe reaches, to compare with the unpainted and clipped places
    // below.
    const uint32_t background = User::PixelAt(User::At(window->GetContentView(), 190, 5));

    EXPECT_EQ(User::PixelAt(User::At(upright, 5, 20)), 0xFF0000u);
    EXPECT_EQ(User::PixelAt(User::At(upright, 5, 19)), background);
    EXPECT_EQ(User::PixelAt(User::At(flipped, 5, 19)), 0xFF0000u);
    EXPECT_EQ(User::PixelAt(User::At(flipped, 39, 15)), 0x0000FFu);
    EXPECT_EQ(User::PixelAt(User::At(flipped, 40, 15)), background);

    // The point lies where the blue child covers its parent's red half. At half opacity each gives
    // 255 / 2, so both channels come to about 127.
    child->SetAlpha(0.5);
    const uint32_t blended = User::PixelAt(User::At(flipped, 39, 15));
    EXPECT_NEAR(blended >> 16, 127, 1);
    EXPECT_NEAR(blended & 0xFF, 127, 1);
}

/// Shows a part of somebody's pixels over the whole of itself.
class CPictureView : public CView {
public:
    static CClass* StaticClass() {
        static CClass* const pictureClass = TNativeClass<CPictureView>("PictureView", CView::StaticClass()).Register();
        return pictureClass;
    }

    void OnDraw(UIRect) override {
        // The image is made anew at each drawing, so a change in the pixels shows as soon as the
        // view is drawn again.
        const TCountedPtr<CNativeImage> image(CNativeImage::Create(pixels, nullptr, nullptr));
        GetDrawContext()->DrawImage(*image, part, {0, 0, GetFrame().size.width, GetFrame().size.height});
    }

    SPixelBuffer pixels;
    SDrawRect part;
};

TEST_F(PlatformWindow, RectanglesReachTheWindowThroughEachAncestorsFlipAndScrollClippedToWhatTheyShow) {
    // A flipped view, an upright one in it scrolled by (3, 4), and in that a flipped one that runs over its right edge.
    CProbe* outer = Add({{10, 20}, {100, 60}});
    // In the window the outer view spans y 20 to 80 and counts down from 80. The scrolled view
    // starts 10 below that and is 30 high, so it spans y 40 to 70, from x = 10 + 5 = 15.
    outer->flipped = true;
    CProbe* scrolled = Add({{5, 10}, {50, 30}}, outer);
    scrolled->SetBoundsOrigin({3, 4});
    CProbe* inner = Add({{40, 0}, {30, 20}}, scrolled);
    // The scroll takes (3, 4) off the inner view's place: x = 15 + 40 - 3 = 52 and y = 40 + 0 - 4
    // = 36. Being flipped, its own (0, 0) is its top edge, at y = 36 + 20 = 56.
    inner->flipped = true;

    EXPECT_EQ(inner->ConvertToWindow(inner->GetBounds()), (UIRect{{52, 36}, {30, 20}}));
    EXPECT_EQ(inner->ConvertToWindow(UIPoint{0, 0}), (UIPoint{52, 56}));
    EXPECT_EQ(scrolled->GetVisibleRectInWindow(), (UIRect{{15, 40}, {50, 30}}));
    // The scrolled view ends at x = 65 and begins at y = 40, which leaves 65 - 52 = 13 of the
    // width and 56 - 40 = 16 of the height.
    EXPECT_EQ(inner->GetVisibleRectInWindow(), (UIRect{{52, 40}, {13, 16}}));
    scrolled->SetFrameSize({0, 30});
    EXPECT_TRUE(inner->GetVisibleRectInWindow().IsEmpty()) << "an ancestor without a size shows nothing";
}

TEST_F(PlatformWindow, AScreenBitmapShowsWhatWasLastWrittenIntoIt) {
    const TCountedPtr<CDrawContext> bitmap(window->CreateScreenBitmap(40, 20));
    ASSERT_TRUE(bitmap);
    // From the top: blue on the left, red over green on the right.
    const struct {
        SDrawRect rect;
        SDrawColor color;
    } fills[] = {{{0, 0, 20, 20}, {0, 0, 1}}, {{20, 10, 20, 10}, {1, 0, 0}}, {{20, 0, 20, 10}, {0, 1, 0}}};
    for (const auto& [rect, color] : fills) {
        bitmap->SetFillColor(color);
        // The context counts y from the bottom, so the red rectangle at y = 10 is the upper one of
        // the two on the right.
        bitmap->FillRect(rect);
    }
    const SPixelBuffer& pixels = bitmap->GetPixels();

    // Whole, in part from a place inside and stretched, which cannot be copied straight across.
    struct SPixel {
        // Offsets from the top left corner of the view, not of the bitmap.
        int x, y;
        uint32_t color;
    };
    const struct {
        SDrawRect part;
        UIRect frame;
        std::vector<SPixel> expected;
    } cases[] = {
        {{0, 0, 40, 20}, {{0, 0}, {40, 20}}, {{1, 1, 0x0000FF}, {38, 1, 0xFF0000}, {38, 18, 0x00FF00}}},
        {{20, 5, 20, 10}, {{50, 0}, {20, 10}}, {{1, 1, 0xFF0000}, {18, 4, 0xFF0000}, {18, 8, 0x00FF00}}},
        {{10, 0, 20, 20}, {{100, 0}, {80, 40}}, {{1, 1, 0x0000FF}, {78, 2, 0xFF0000}, {78, 37, 0x00FF00}}},
    };
    // The second case shows rows 5 to 14 of the right half, so red ends after row 4 of the view
    // and row 8 is green. The third enlarges 20 x 20 pixels four times across and twice down:
    // column 78 comes from bitmap column 10 + 78 / 4, about 29, which is on the right half.
    for (const auto& [part, frame, expected] : cases) {
        CPictureView* view = Add<CPictureView>(frame);
        view->pixels = pixels;
        view->part = part;
        for (const auto& [x, y, color] : expected)
            EXPECT_EQ(User::PixelAt(User::At(view, x, y)), color) << frame.origin.x << ": " << x << ',' << y;
    }

    // Written directly once the screen has taken the pixels, as a software pen does.
    CPictureView* whole = Add<CPictureView>({{0, 50}, {40, 20}});
    whole->pixels = pixels;
    whole->part = {0, 0, 40, 20};
    EXPECT_EQ(User::PixelAt(User::At(whole, 30, 5)), 0xFF0000u);
    // Has to come before the memory is written, as the painting just checked may still have the
    // screen reading from it.
    bitmap->FinishReads();
    // Writes past the drawing context, one 32-bit value a pixel, hence the length in bytes divided
    // by 4. The whole bitmap turns yellow, both where it was red and where it was blue.
    std::fill_n(reinterpret_cast<uint32_t*>(pixels.data), pixels.GetLength() / 4, 0xFFFFFF00u);
    // The view does not learn of a write into the memory, so it must be told to paint again.
    whole->SetNeedsDisplay();
    EXPECT_EQ(User::PixelAt(User::At(whole, 30, 5)), 0xFFFF00u);
    EXPECT_EQ(User::PixelAt(User::At(whole, 5, 15)), 0xFFFF00u);
}

/// Shows a screen bitmap of its size in one copy, as an opaque widget buffered offscreen does, and counts its drawings:
/// GTK's through "drawRect:", the window's own through "drawIntoScreenBitmap".
class CBitmapView : public CView {
public:
    static CClass* StaticClass() {
        static CClass* const bitmapClass =
            TNativeClass<CBitmapView>("BitmapView", CView::StaticClass())
                .Add(Messages::kIsOpaque, [](CObject*, Selector) { return true; })
                .Add(Messages::kIsDrawnInOneCopy,
                     [](CObject* self, Selector) { return static_cast<CBitmapView*>(self)->inOneCopy; })
                .Add(Messages::kDrawIntoScreenBitmap,
                     [](CObject* self, Selector) -> CDrawContext* {
                         // Draws nothing itself: Fill has already written the pixels, and the
                         // bitmap returned remains the view's own. The number of rectangles is
                         // noted here and in OnDraw alike, so a test can read it whichever way the
                         // painting went.
                         auto* view = static_cast<CBitmapView*>(self);
                         ++view->straightDrawings;
                         view->rectsDrawn = view->GetRectsBeingDrawn().size();
                         return view->bitmap.get();
                     })
                .Register();
        return bitmapClass;
    }

    /// A colour with a square of another at the top left, which shows which way up the copy went.
    void Fill(const SDrawColor& color) {
        // The bitmap is made on the first call, which needs the view to be in a window, and keeps
        // the size the view had then. A test may move the view afterwards but must not resize it.
        const UISize size = GetFrame().size;
        if (!bitmap)
            bitmap.reset(GetWindow()->CreateScreenBitmap(static_cast<int>(size.width), static_cast<int>(size.height)));
        // An earlier copy of this bitmap may still be being read, so that has to end before the
        // drawing starts.
        bitmap->FinishReads();
        bitmap->SetFillColor(color);
        bitmap->FillRect({0, 0, size.width, size.height});
        // The channels move round by one: a red fill gets a green square and a green fill a blue
        // one. The square lies at the top because the context counts y from the bottom.
        bitmap->SetFillColor({color.blue, color.red, color.green});
        bitmap->FillRect({0, size.height - 10, 10, 10});
    }

    void OnDraw(UIRect) override {
        ++drawings;
        rectsDrawn = GetRectsBeingDrawn().size();
        const SPixelBuffer& pixels = bitmap->GetPixels();
        const TCountedPtr<CNativeImage> image(CNativeImage::Create(pixels, nullptr, nullptr));
        const SDrawRect whole{0, 0, double(pixels.width), double(pixels.height)};
        // Draws the whole bitmap whatever is dirty and leaves it to the clip to keep the rest of
        // the view as it was.
        if (!copyEachArea)
            return GetDrawContext()->DrawImage(*image, whole, whole);
        // One copy a dirty area, as an offscreen widget sends them. The image counts its rows from the top.
        for (const UIRect& area : GetRectsBeingDrawn()) {
            // Turns the area, which counts from the bottom, into rows from the top. In a bitmap 40
            // high, an area at y = 5 with height 10 ends at 15 and so starts at row 40 - 15 = 25.
            const SDrawRect part{area.origin.x, whole.height - area.MaxY(), area.size.width, area.size.height};
            GetDrawContext()->DrawImage(*image, part,
                                        {area.origin.x, area.origin.y, area.size.width, area.size.height});
        }
    }

    TCountedPtr<CDrawContext> bitmap;
    bool inOneCopy = true;
    bool copyEachArea = false;
    int drawings = 0;
    int straightDrawings = 0;
    size_t rectsDrawn = 0;
};

/// Counts GTK's paintings of a window.
class CToolkitPaintings {
public:
    // The signal handler gets the address of count, so the object must stay where it is while
    // connected. The toplevel is declared before the handler and is therefore set when the handler
    // connects to it.
    explicit CToolkitPaintings(CWindow& window)
        : m_toplevel(window.GetPeer().GetToplevel()),
          m_handler(g_signal_connect_swapped(m_toplevel, "draw", G_CALLBACK(+[](int* count) {
                                                 // Returning FALSE lets GTK go on with its own
                                                 // painting, so counting changes nothing on the
                                                 // screen.
                                                 ++*count;
                                                 return FALSE;
                                             }),
                                             &count)) {}
    // The window lives longer than the counter, and a handler left connected would write to a
    // count that is gone.
    ~CToolkitPaintings() { g_signal_handler_disconnect(m_toplevel, m_handler); }

    int count = 0;

private:
    GtkWidget* m_toplevel;
    gulong m_handler;
};

TEST_F(PlatformWindow, AViewDrawnInOneCopyGoesStraightToTheScreenAtTheEndOfTheTurn) {
    CBitmapView* view = Add<CBitmapView>({{20, 10}, {60, 40}});
    view->Fill({1, 0, 0});
    User::Settle();
    // Starts counting once the first, red painting has settled, so that only what the green one
    // causes is seen.
    const CToolkitPaintings paintings(*window);
    view->drawings = 0;
    const CWindow::SPaintCounts before = window->GetPaintCounts();

    view->Fill({0, 1, 0});
    // Both areas are marked in one turn and are to reach the screen as one straight painting with
    // two rectangles.
    User::InATurn([&] {
        view->SetNeedsDisplay({{10, 5}, {20, 10}});
        view->SetNeedsDisplay({{0, 30}, {60, 10}});
    });
    // Read right after the turn, before anything settles, so these pixels come from the straight
    // copy and not from a later painting by GTK.
    const std::vector<uint32_t> straight = User::PixelsNowOf(window->GetContentView());
    EXPECT_EQ(paintings.count, 0);
    EXPECT_EQ(window->GetPaintCounts().straight, before.straight + 1);
    EXPECT_EQ(window->GetPaintCounts().throughViews, before.throughViews) << "no walk of the view tree";
    EXPECT_EQ(view->straightDrawings, 1);
    EXPECT_EQ(view->drawings, 0);
    EXPECT_EQ(view->rectsDrawn, 2u);
    // The second area covers the top ten rows, so the blue square of the green fill shows here.
    // The first area covers rows 25 to 34, and row 20 lies in neither, where the old red must
    // remain.
    EXPECT_EQ(User::PixelNowAt(User::At(view, 2, 2)), 0x0000FFu);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 12, 2)), 0x00FF00u);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 15, 28)), 0x00FF00u);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 5, 20)), 0xFF0000u) << "between the dirty areas";

    // GTK's painting of the same areas gives the same pixels.
    view->inOneCopy = false;
    view->SetNeedsDisplay({{10, 5}, {20, 10}});
    view->SetNeedsDisplay({{0, 30}, {60, 10}});
    EXPECT_EQ(User::PixelsOf(window->GetContentView()), straight);
    EXPECT_GT(paintings.count, 0);
    EXPECT_EQ(view->drawings, 1);
    EXPECT_EQ(view->straightDrawings, 1);
}

/// Counts the events that this process sent itself, as Cairo does to learn that the display took a copy.
class CSentEvents {
public:
    // A filter for no particular window sees the events of all of them. Removing it takes the same
    // function and the same pointer, which is why both calls name the count.
    CSentEvents() { gdk_window_add_filter(nullptr, &Count, &count); }
    ~CSentEvents() { gdk_window_remove_filter(nullptr, &Count, &count); }

    int count = 0;

private:
    static GdkFilterReturn Count(GdkXEvent* native, GdkEvent*, gpointer count) {
        // X sets this flag on events that come from a client's send request and not from the
        // server itself.
        if (static_cast<XEvent*>(native)->xany.send_event)
            ++*static_cast<int*>(count);
        return GDK_FILTER_CONTINUE;
    }
};

TEST_F(PlatformWindow, AViewPaintedStraightAfterTheWindowGrewReachesItsNewPart) {
    CBitmapView* view = Add<CBitmapView>({{20, 10}, {60, 40}});
    view->Fill({1, 0, 0});
    User::Settle();
    view->Fill({0, 1, 0});
    User::InATurn([&] { view->SetNeedsDisplay({{10, 5}, {20, 10}}); });
    // Makes sure that a straight painting has taken place at the old size, as the test is about
    // one that follows it after the window has grown.
    ASSERT_EQ(User::PixelNowAt(User::At(view, 15, 28)), 0x00FF00u);

    // The view moves to where only the grown window reaches.
    window->SetContentSize({300, 150});
    User::Settle();
    // The view now begins at x = 220, past the old width of 200, and ends at y = 130, past the old
    // height of 100.
    view->SetFrame({{220, 90}, {60, 40}});
    view->Fill({1, 0, 0});
    // The red fill settles in the new place first, so the green copy that follows can be told from
    // it and its limits checked.
    User::Settle();
    const CToolkitPaintings paintings(*window);
    view->Fill({0, 1, 0});
    User::InATurn([&] { view->SetNeedsDisplay({{10, 5}, {20, 10}}); });
    EXPECT_EQ(paintings.count, 0);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 15, 28)), 0x00FF00u);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 5, 20)), 0xFF0000u) << "beside the dirty area";
}

TEST_F(PlatformWindow, TwoCopiesOfOneBitmapInATurnDoNotWaitForTheDisplayBetweenThem) {
    CBitmapView* view = Add<CBitmapView>({{20, 10}, {60, 40}});
    view->copyEachArea = true;
    view->Fill({1, 0, 0});
    User::Settle();
    const auto paintTwoAreas = [&] {
        // Counts for one painting only, and still does so while the display settles, so an event
        // that arrives late is included.
        const CSentEvents sent;
        User::InATurn([&] {
            view->SetNeedsDisplay({{10, 5}, {20, 10}});
            view->SetNeedsDisplay({{0, 30}, {60, 10}});
        });
        User::Settle();
        return sent.count;
    };
    EXPECT_EQ(paintTwoAreas(), 0);
    // Fill waits for the reads of the bitmap to finish, and stands outside the counted part for
    // that reason. The second round repeats the check with a bitmap that the screen has already
    // read.
    view->Fill({0, 1, 0});
    EXPECT_EQ(paintTwoAreas(), 0);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 12, 2)), 0x00FF00u);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 15, 28)), 0x00FF00u);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 5, 20)), 0xFF0000u) << "between the dirty areas";
}

TEST_F(PlatformWindow, DirtyAreasThatNearlyFillTheRectangleAroundThemArePaintedAsIt) {
    CBitmapView* view = Add<CBitmapView>({{20, 10}, {60, 40}});
    view->copyEachArea = true;
    view->Fill({1, 0, 0});
    User::Settle();

    // Two overlapping areas of different widths and a small one inside them, as the pieces of two curves come, and one
    // apart from them.
    view->Fill({0, 1, 0});
    // The first three areas lie within {10, 5} and {24, 25}, which is 600 square units. They cover
    // 400 + 360 - 200 = 560 of them, the small one adding nothing, so one rectangle stands for all
    // three. The strip at y = 35 stays apart from its top edge at y = 30, which makes two.
    User::InATurn([&] {
        view->SetNeedsDisplay({{10, 5}, {20, 20}});
        view->SetNeedsDisplay({{10, 15}, {24, 15}});
        view->SetNeedsDisplay({{25, 20}, {4, 3}});
        view->SetNeedsDisplay({{0, 35}, {60, 5}});
    });
    EXPECT_EQ(view->rectsDrawn, 2u);
    // Row 32 is y = 7, right of the first area and below the second. It turns green only because
    // the rectangle around them is painted.
    EXPECT_EQ(User::PixelNowAt(User::At(view, 32, 32)), 0x00FF00u) << "in the rectangle around the first three";
    EXPECT_EQ(User::PixelNowAt(User::At(view, 5, 19)), 0xFF0000u) << "between them and the one apart";
    EXPECT_EQ(User::PixelNowAt(User::At(view, 30, 2)), 0x00FF00u);
}

TEST_F(PlatformWindow, AnAreaWhereMoreThanAViewDrawnInOneCopyShowsIsLeftToTheToolkit) {
    // In the coordinates of a group that holds the view at (10, 10).
    const UIRect wholeView{{10, 10}, {60, 40}};
    const struct {
        // Added to each check as a message, so a failure tells which case it was.
        const char* name;
        std::function<void(CView& group, CBitmapView& view)> arrange;
        // In the group's coordinates, since it is the group that is told to display it. The last
        // case starts at x = 5, left of the view at x = 10, so the view alone cannot paint it.
        UIRect dirty;
    } cases[] = {
        {"a control in front",
         [&](CView& group, CBitmapView&) {
             Add<CButton>({{50, 40}, {30, 20}}, &group);
         },
         wholeView},
        {"a translucent view in front",
         [&](CView& group, CBitmapView&) {
             Add({{50, 40}, {30, 20}}, &group)->SetAlpha(0.5);
         },
         wholeView},
        {"an opaque view in front",
         [&](CView& group, CBitmapView&) {
             Add({{50, 40}, {30, 20}}, &group);
         },
         wholeView},
        {"a translucent ancestor", [](CView& group, CBitmapView&) { group.SetAlpha(0.99); }, wholeView},
        {"drawn otherwise", [](CView&, CBitmapView& view) { view.inOneCopy = false; }, wholeView},
        {"an area beyond the view", [](CView&, CBitmapView&) {}, {{5, 10}, {30, 10}}},
    };
    for (const auto& [name, arrange, dirty] : cases) {
        // Each case gets a group of its own, taken out again at the end, so what one arranges does
        // not cover the view of the next.
        const auto group = Make<CView>();
        group->SetFrame({{10, 10}, {150, 80}});
        window->GetContentView()->AddSubview(*group);
        CBitmapView* view = Add<CBitmapView>({{10, 10}, {60, 40}}, group.Get());
        view->Fill({1, 0, 0});
        arrange(*group, *view);
        // A place that every case leaves in view: below the covering views, outside the small
        // square, and within the dirty area of the last case, which reaches from y = 10 to 20 in
        // the group.
        const User::ScreenPoint inside = User::At(view, 12, 35);
        // Comes before the counting starts, while the red fill is shown as the case has arranged
        // it.
        const uint32_t before = User::PixelAt(inside);
        const CToolkitPaintings paintings(*window);
        // Only this count is reset. The other goes on from the making of the view, so the check
        // for 0 also covers its first painting.
        view->drawings = 0;

        view->Fill({0, 1, 0});
        User::InATurn([&] { group->SetNeedsDisplay(dirty); });
        EXPECT_EQ(view->drawings, 0) << name;
        EXPECT_EQ(view->straightDrawings, 0) << name;
        // The turn must leave the screen as it was. Only after settling does GTK paint, and then
        // the view draws once.
        EXPECT_EQ(User::PixelNowAt(inside), before) << name;
        User::Settle();
        EXPECT_GT(paintings.count, 0) << name;
        EXPECT_EQ(view->drawings, 1) << name;
        // Checks for a change and not for an exact colour, because the translucent ancestor mixes
        // the green with what lies behind it.
        EXPECT_NE(User::PixelNowAt(inside), before) << name;
        group->RemoveFromSuperview();
    }
}

TEST_F(PlatformWindow, AViewPaintedStraightUnderAnotherWindowIsRightOnceUncovered) {
    CBitmapView* view = Add<CBitmapView>({{20, 10}, {60, 40}});
    view->Fill({1, 0, 0});
    const UIPoint corner = window->ConvertToScreen(view->ConvertToWindow(UIPoint{}));
    // The cover starts 30 into the view and is as high as it, so column 45 is hidden and column 15
    // stays open.
    const auto cover = CWindow::Create({{corner.x + 30, corner.y}, {40, 40}}, CWindow::kBorderless);
    cover->OrderFront();
    User::Settle();
    const User::ScreenPoint covered = User::At(view, 45, 20);
    const uint32_t coverColor = User::PixelNowAt(covered);
    // Shows that the cover really lies on top; otherwise the later check that its colour stays
    // would prove nothing.
    ASSERT_NE(coverColor, 0xFF0000u);
    view->straightDrawings = 0;

    view->Fill({0, 1, 0});
    User::InATurn([&] { view->SetNeedsDisplay(); });
    EXPECT_EQ(view->straightDrawings, 1);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 15, 20)), 0x00FF00u);
    EXPECT_EQ(User::PixelNowAt(covered), coverColor);

    cover->OrderOut();
    // The green fill was painted while this place was hidden. Once uncovered it must show green,
    // not the red from before.
    EXPECT_EQ(User::PixelAt(covered), 0x00FF00u);
    EXPECT_EQ(User::PixelNowAt(User::At(view, 2, 2)), 0x0000FFu);
}

TEST_F(PlatformWindow, AChildWindowFollowsTheUsersMoveAndItsParentsVisibility) {
    const auto child = CWindow::Create({{120, 520}, {40, 40}}, CWindow::kBorderless);
    // The probe's red lower half makes the child window recognisable by its pixels.
    CProbe* probe = Add({{0, 0}, {40, 40}}, child->GetContentView());
    window->AddChildWindow(*child);
    child->OrderFront();
    User::Settle();
    Robot::DragWindow(*window, 300, 200);
    User::Settle();
    EXPECT_EQ(User::At(window->GetContentView(), 0, 0), Core::C2DPoint(300, 200));
    // The child begins 20 to the right of the parent and 20 above its bottom. From the top that is
    // 100 - 20 - 40 = 40, so a parent at (300, 200) puts it at (320, 240).
    EXPECT_EQ(User::At(probe, 0, 0), Core::C2DPoint(320, 240));

    window->OrderOut();
    // This point is 5 across and 35 down in the child, in the red half. It goes and comes back
    // with the parent, with no call for the child itself.
    EXPECT_NE(User::PixelAt({325, 275}), 0xFF0000u);
    window->MakeKeyAndOrderFront();
    EXPECT_EQ(User::PixelAt({325, 275}), 0xFF0000u);
}

TEST_F(PlatformWindow, AResponderMayRefuseToResignOrSendTheFocusElsewhere) {
    CProbe* first = Add({{0, 0}, {10, 10}});
    CProbe* second = Add({{20, 0}, {10, 10}});
    CProbe* third = Add({{40, 0}, {10, 10}});
    window->MakeFirstResponder(first);

    first->onResign = [] { return false; };
    EXPECT_FALSE(window->MakeFirstResponder(second));
    EXPECT_EQ(window->GetFirstResponder(), first);

    // Asks for another focus while the window is still asking the first view to resign. The window
    // must neither ask that view again without end nor give the focus to the second one
    // afterwards, so the outer call reports false.
    first->onResign = [&] { return window->MakeFirstResponder(third); };
    EXPECT_FALSE(window->MakeFirstResponder(second));
    EXPECT_EQ(window->GetFirstResponder(), third);

    // A view that leaves the tree cannot keep the focus, which falls back to the window itself.
    third->RemoveFromSuperview();
    EXPECT_EQ(window->GetFirstResponder(), window.Get());
}

TEST_F(PlatformWindow, TabWalksTheViewsInReadingOrder) {
    CProbe* bottom = Add({{0, 0}, {10, 10}});
    CProbe* topRight = Add({{50, 50}, {10, 10}});
    CProbe* topLeft = Add({{0, 50}, {10, 10}});
    // Hidden, and so passed over, though it lies between the two views of the upper row.
    Add({{20, 50}, {10, 10}})->SetHidden(true);
    // The order comes from the places and not from the order of adding, in which the bottom view
    // was first. The last step shows that Tab starts over at the top.
    for (CProbe* expected : {topLeft, topRight, bottom, topLeft}) {
        User::Stroke("Tab");
        EXPECT_EQ(window->GetFirstResponder(), expected);
    }
    User::Stroke("Tab", "Shift_L");
    EXPECT_EQ(window->GetFirstResponder(), bottom);
}

TEST_F(PlatformWindow, ARealControlTakesClicksAndKeysOnlyWhereNothingCoversIt) {
    CButton* button = Add<CButton>({{10, 60}, {80, 25}});
    // Added after the button and so in front of it, over its right end from x = 60 on. It is also
    // the target of the button's action, so its count tells how often the button was pressed.
    CProbe* cover = Add({{60, 50}, {40, 40}});
    button->SetType(EButtonType::PushOnPushOff);
    button->SetTitle("Cancel");
    button->SetAction(cover, kAction);
    EXPECT_EQ(User::PixelAt(User::At(button, 70, 20)), 0xFF0000u);
    const auto before = User::PixelsOf(button);

    // Column 70 of the button is x = 80 in the window, at a height where the cover paints nothing.
    // The cover takes the click all the same.
    User::Click(User::At(button, 70, 12));
    EXPECT_EQ(cover->actions, 0);
    User::Click(User::At(button, 20, 12));
    EXPECT_EQ(cover->actions, 1);
    EXPECT_TRUE(button->IsOn());
    EXPECT_NE(User::PixelsOf(button), before);
    // The click has left the focus on the button, so the space bar presses it again and switches
    // it off.
    User::Stroke("space");
    EXPECT_EQ(cover->actions, 2);
    EXPECT_FALSE(button->IsOn());

    button->SetEnabled(false);
    User::Click(User::At(button, 20, 12));
    EXPECT_EQ(cover->actions, 2);
}

// What a click or a key sets off may open documents; what a timer or the turns of a modal run set off may not.
TEST_F(PlatformWindow, OnlyTheHandlingOfAClickOrAKeyIsTheUsersOwnAction) {
    CButton* button = Add<CButton>({{10, 60}, {80, 25}});
    std::vector<bool> byUser;
    // Notes, each time it is called, whether the code at that moment counts as the user's own
    // action.
    const auto record = [&] { byUser.push_back(CUserAction::IsUnderway()); };
    CProbe* target = Add({{100, 0}, {50, 50}});
    button->SetAction(target, kAction);
    const auto dialog = CWindow::Create({{400, 500}, {50, 50}}, CWindow::kTitled | CWindow::kClosable);
    target->onAction = [&] {
        record();
        // Only the first action opens the dialog. The request queued before the run is what closes
        // it again, since RunModal does not return until then.
        if (byUser.size() == 1) {
            User::Later([&] {
                record();
                User::Close(dialog.Get());
            });
            CApplication::GetShared().RunModal(*dialog);
        }
    };

    User::Click(User::At(button, 20, 12));
    User::Stroke("space");
    bool fired = false;
    // Presses the button from the program while no input is being handled, so the same action must
    // count as not the user's.
    const TRef<CRunLoopTimer> timer = CRunLoopTimer::Create(0, 0, [&] {
        button->PerformClick();
        fired = true;
    });
    CRunLoop::GetMain()->AddTimer(*timer, ERunLoopMode::Default);
    User::RunUntil([&] { return fired; });
    // In order: the click, the request run inside its modal run, the space bar, and the timer. The
    // third being true shows that the modal run has not upset the state for later input.
    EXPECT_EQ(byUser, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(CUserAction::IsUnderway());
}

TEST_F(PlatformWindow, AModalRunKeepsInputFromOtherWindowsAndTheirClosingUntilItEnds) {
    CProbe* behind = Add({{0, 0}, {50, 50}});
    const auto dialog = CWindow::Create({{400, 500}, {50, 50}}, CWindow::kTitled | CWindow::kClosable);
    // Starts as true, so the test fails if the queued request never runs.
    bool closedDuringTheRun = true;
    User::Later([&] {
        // Neither the click nor the close request may reach the window behind while the dialog
        // runs; closing the dialog then ends the run.
        User::Click(User::CenterOf(behind));
        User::Close(window.Get());
        closedDuringTheRun = !window->IsVisible();
        User::Close(dialog.Get());
    });
    CApplication::GetShared().RunModal(*dialog);
    EXPECT_FALSE(closedDuringTheRun);
    // The click on the probe would have given it the focus, had it got through.
    EXPECT_EQ(window->GetFirstResponder(), window.Get());
    // The close request was not lost.
    User::RunUntil([&] { return !window->IsVisible(); });
}

TEST_F(PlatformWindow, AWindowThatAnotherProgramDestroysIsClosedAndMayBeShownAgain) {
    // Asks the peer anew at each call, because a window that is shown again has another X window
    // behind it. The window must have been shown, or there is no X window to ask for.
    const auto xid = [](CWindow& shown) {
        return gdk_x11_window_get_xid(gtk_widget_get_window(shown.GetPeer().GetToplevel()));
    };
    const auto other = CWindow::Create({{400, 500}, {50, 50}}, CWindow::kTitled | CWindow::kClosable);
    other->MakeKeyAndOrderFront();
    // Waits until the key status has really gone to the other window, so that the destroyed one
    // does not hold it.
    User::RunUntil([&] { return other->IsKeyWindow(); });
    const unsigned long destroyed = xid(*window);
    // As window tools do it, from a connection of their own.
    ASSERT_EQ(std::system(("xdotool windowclose " + std::to_string(destroyed)).c_str()), 0);
    User::RunUntil([&] { return !window->IsVisible(); });
    EXPECT_FALSE(window->IsVisible());
    // The key status passes on from a window that closes to those that are left, which are none.
    User::Close(other.Get());
    EXPECT_FALSE(other->IsVisible());
    EXPECT_EQ(CApplication::GetShared().GetKeyWindow(), nullptr);

    window->MakeKeyAndOrderFront();
    User::RunUntil([&] { return window->IsKeyWindow(); });
    EXPECT_TRUE(window->IsVisible());
    // The same window object is usable again, with a new X window in place of the destroyed one.
    EXPECT_NE(xid(*window), destroyed);
}

TEST_F(PlatformWindow, ARealAlertAnswersToTheKeyboard) {
    CScriptedAlerts alerts;
    for (const auto& [key, code] : {std::pair{"Return", CAlert::kFirstButton}, {"Escape", CAlert::kDismissed}}) {
        alerts.LetAppear();
        // Captures a copy by name because a structured binding cannot be captured directly in
        // C++17. The key has to be queued beforehand, as RunModal returns only once the alert is
        // answered.
        User::Later([key = key] { User::Stroke(key); });
        EXPECT_EQ(CAlert({"Title", "Not UTF-8: \xFF", EAlertStyle::Critical, {"Yes", "No"}}).RunModal(), code);
    }
}

/// The alert on the screen, once it is there.
GtkWidget* WaitForShownAlert() {
    // Stays null until a message dialog is mapped. Should there be several, the last in GTK's list
    // is taken.
    GtkWidget* shown = nullptr;
    User::RunUntil([&shown] {
        GList* toplevels = gtk_window_list_toplevels();
        for (GList* item = toplevels; item; item = item->next)
            if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
                shown = GTK_WIDGET(item->data);
        // Frees the list alone; the windows in it belong to GTK.
        g_list_free(toplevels);
        return shown != nullptr;
    });
    // A mapped alert may still be moved or resized, so its geometry is read only after this.
    User::Settle();
    return shown;
}

bool Contains(const GdkRectangle& outer, const GdkRectangle& inner) {
    // Edges that touch count as inside, so a window exactly as large as the work area still fits.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

struct SShownText {
    int lines = 0;
    bool cut = false; ///< ends in an ellipsis, whether Pango or the alert cut it
};

/// How the alert shows its second text, the information.
SShownText ShownInformation(GtkWidget* alert) {
    // The information comes after the message in this area, so the last label found is the one
    // wanted. The area must hold at least one label.
    GList* children =
        gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(alert))));
    GtkLabel* information = nullptr;
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_LABEL(child->data))
            information = GTK_LABEL(child->data);
    g_list_free(children);
    PangoLayout* layout = gtk_label_get_layout(information);
    const std::string_view text = gtk_label_get_text(information);
    // Pango's flag alone is not enough: a text that was shortened before it reached the label ends
    // in an ellipsis without being ellipsized by the layout.
    return {pango_layout_get_line_count(layout), pango_layout_is_ellipsized(layout) || text.ends_with("\u2026")};
}

TEST_F(PlatformWindow, AnAlertOfAnyTextFitsItsScreenAndItsButtonTakesAClick) {
    std::string letters;
    std::string words;
    std::string lines;
    // Gives one unbroken word of 10,000 letters, 2,000 words of four letters, and 5,000 lines of
    // one letter.
    for (int index = 0; index < 10'000; ++index) {
        letters += char('a' + index % 26);
        words += index % 5 == 4 ? ' ' : 'w';
        lines += index % 2 ? '\n' : 'l';
    }
    // A text wraps into lines of a bounded width, up to a bounded count, and only what is left past them is cut: each
    // case gives the fewest lines that its information may take.
    constexpr int kAllLines = UIBounds::kMaxAlertLines;
    constexpr int kLineCharacters = UIBounds::kMaxAlertLineCharacters;
    const struct {
        const char* what;
        std::string message;
        std::string information;
        // The number of lines is a lower bound, with the alert's maximum as the upper one. Whether
        // the text is cut must match exactly.
        SShownText shown;
    } cases[] = {
        {"200 letters",
         "Gain stays at 0 dB.",
         "not \"" + letters.substr(0, 200) + "\".",
         {200 / kLineCharacters + 1, false}},
        {"10,000 letters", "Title", letters, {kAllLines, true}},
        {"a message of 10,000 letters", letters, "Text", {1, false}},
        {"2,000 words", "Title", words, {kAllLines, true}},
        {"5,000 lines", lines, lines, {kAllLines, true}},
    };
    CScriptedAlerts alerts;
    for (const auto& [what, message, information, expected] : cases) {
        alerts.LetAppear();
        // Filled in by the queued request while RunModal is on the stack, and checked after it has
        // returned.
        GdkRectangle screen{};
        GdkRectangle frame{};
        SShownText shown;
        User::Later([&] {
            GtkWidget* alert = WaitForShownAlert();
            shown = ShownInformation(alert);
            GdkWindow* window = gtk_widget_get_window(alert);
            gdk_monitor_get_workarea(gdk_display_get_monitor_at_window(gdk_window_get_display(window), window),
                                     &screen);
            gdk_window_get_frame_extents(window, &frame);
            const GdkRectangle button =
                ScreenRectangleOf(gtk_dialog_get_widget_for_response(GTK_DIALOG(alert), CAlert::kAcknowledged));
            // Tells whether the click has answered the alert. If it missed, Escape follows, so
            // that the modal run does not wait for an answer that will not come.
            bool answered = false;
            const auto answer = +[](GtkDialog*, int, bool* answered) { *answered = true; };
            g_signal_connect(alert, "response", G_CALLBACK(answer), &answered);
            User::Click({button.x + button.width / 2, button.y + button.height / 2});
            if (!answered)
                User::Stroke("Escape");
        });
        // With no buttons named, the alert still has one to click, and that one answers
        // kAcknowledged.
        EXPECT_EQ(CAlert({message, information, EAlertStyle::Warning, {}}).RunModal(), CAlert::kAcknowledged) << what;
        EXPECT_TRUE(Contains(screen, frame))
            << what << ": " << frame.x << ", " << frame.y << ", " << frame.width << " x " << frame.height;
        EXPECT_GE(shown.lines, expected.lines) << what;
        EXPECT_LE(shown.lines, kAllLines) << what;
        EXPECT_EQ(shown.cut, expected.cut) << what;
    }
}

/// The texts of the alert's labels, with the label whose text is the given one.
GtkLabel* FindLabel(GtkWidget* alert, const std::string& text) {
    GtkContainer* area = GTK_CONTAINER(gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(alert)));
    GtkLabel* found = nullptr;
    GList* children = gtk_container_get_children(area);
    for (GList* child = children; child; child = child->next) {
        // Compares the whole text, so a label that was shortened or had characters put in is not
        // found, and the result is null.
        if (GTK_IS_LABEL(child->data) && gtk_label_get_text(GTK_LABEL(child->data)) == text)
            found = GTK_LABEL(child->data);
    }
    g_list_free(children);
    return found;
}

// A path too long for a line breaks with no hyphen that it does not hold, and the user copies it whole.
TEST_F(PlatformWindow, AnAlertsLongPathIsBrokenWithoutHyphensAndCopiedWhole) {
    // The two long runs of one letter offer no place to break at, so the line has to be broken
    // inside them.
    const std::string path = "/home/someone/" + std::string(60, 'a') + "/" + std::string(90, 'b') + "/skin.xml";
    CScriptedAlerts alerts;
    alerts.LetAppear();
    std::string copied;
    // Starts as the failing value, so the test cannot pass if the request ends before the
    // attribute is read.
    bool insertsHyphens = true;
    User::Later([&] {
        GtkWidget* alert = WaitForShownAlert();
        GtkLabel* label = FindLabel(alert, path);
        ASSERT_TRUE(label);
        PangoAttrIterator* attributes =
            pango_attr_list_get_iterator(pango_layout_get_attributes(gtk_label_get_layout(label)));
        const PangoAttribute* hyphens = pango_attr_iterator_get(attributes, PANGO_ATTR_INSERT_HYPHENS);
        // Without the attribute Pango inserts hyphens by default, so its absence counts as
        // inserting them.
        insertsHyphens = !hyphens || reinterpret_cast<const PangoAttrInt*>(hyphens)->value;
        pango_attr_iterator_destroy(attributes);
        const GdkRectangle place = ScreenRectangleOf(GTK_WIDGET(label));
        // Drags from one corner of the label to the opposite one, a pixel inside each, to select
        // the text across its lines.
        User::Drag({place.x + 1, place.y + 1}, {place.x + place.width - 1, place.y + place.height - 1});
        User::Stroke("c", "Control_L");
        char* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
        // The call gives null when the clipboard holds no text. Otherwise the caller owns the
        // string and must free it, so it is copied first.
        copied = text ? text : "";
        g_free(text);
        User::Stroke("Escape");
    });
    CAlert({"Could not load skin", path, EAlertStyle::Critical, {}}).RunModal();
    EXPECT_FALSE(insertsHyphens);
    EXPECT_EQ(copied, path);
}

// A window that the program places near an edge, across it or larger than the screen comes up whole on the screen,
// and so does one that it moves there while it shows; a button in the far corner of what shows takes the user's click.
TEST_F(PlatformWindow, AWindowThatTheProgramPlacesIsKeptWholeOnItsScreen) {
    const UIRect screen = CApplication::GetShared().GetWorkAreaAt({1, 1});
    const struct {
        const char* what;
        UIRect frame;
    } cases[] = {
        {"past the right edge", {{screen.MaxX() - 50, 500}, {200, 100}}},
        {"past the bottom edge", {{100, screen.origin.y - 60}, {200, 100}}},
        {"past the top-left corner", {{screen.origin.x - 80, screen.MaxY() - 30}, {200, 100}}},
        {"larger than the screen", {{300, 200}, {screen.size.width + 400, screen.size.height + 300}}},
    };
    // Each frame is tried both ways, as placing a hidden window and moving a shown one must lead
    // to the same result.
    for (const auto& [what, frame] : cases)
        for (const bool whileShown : {false, true}) {
            const auto placed = CWindow::Create({{200, 300}, {120, 80}}, CWindow::kTitled);
            const auto button = Make<CButton>();
            int clicks = 0;
            // Belongs to no window and serves only as the target that counts the button's clicks.
            const auto probe = Make<CProbe>();
            probe->onAction = [&] { ++clicks; };
            button->SetTitle("OK");
            button->SetAction(probe.Get(), kAction);
            if (whileShown)
                placed->MakeKeyAndOrderFront();
            placed->SetFrame(frame);
            placed->MakeKeyAndOrderFront();
            // Uses the frame that the window was actually given, so the button sits in the bottom
            // right corner even where the window was made smaller.
            button->SetFrame({{placed->GetFrame().size.width - 70, 0}, {70, 25}});
            placed->GetContentView()->AddSubview(*button);
            User::Settle();

            const UIRect kept = placed->GetFrame();
            const std::string where = std::string(what) + (whileShown ? ", moved while shown" : ", placed hidden");
            // A rectangle that stays the same when cut to the work area lies wholly inside it.
            EXPECT_EQ(kept.Intersect(screen), kept) << where;
            // The width changes only where it must: 200 stays 200, while the screen's width plus
            // 400 comes down to the screen's width.
            EXPECT_EQ(kept.size.width, std::min(frame.size.width, screen.size.width)) << where;
            GdkRectangle extents{};
            gdk_window_get_frame_extents(gtk_widget_get_window(placed->GetPeer().GetToplevel()), &extents);
            // GDK counts from the top of the screen and these frames from the bottom, so the top
            // of the work area is its distance from the upper edge. The extents include the
            // window's decorations, which must fit as well.
            const int top = int(CApplication::GetShared().GetScreenFrame().MaxY() - screen.MaxY());
            EXPECT_TRUE(Contains({int(screen.origin.x), top, int(screen.size.width), int(screen.size.height)}, extents))
                << where << ": " << extents.x << ", " << extents.y << ", " << extents.width << " x " << extents.height;
            User::Click(User::At(button.Get(), 60, 12));
            EXPECT_EQ(clicks, 1) << where;
            placed->Close();
        }

    // What the user does is left alone: a window dragged over the edge stays there, and its child with it.
    const auto child = CWindow::Create({{120, 520}, {40, 40}}, CWindow::kBorderless);
    window->AddChildWindow(*child);
    child->OrderFront();
    User::Settle();
    const int right = int(screen.MaxX());
    Robot::DragWindow(*window, right - 50, 200);
    User::Settle();
    // The window is 200 wide and starts 50 before the edge, so 150 of it lies beyond and is not
    // pulled back. The child keeps its offset of 20 across and 40 down.
    EXPECT_EQ(User::At(window->GetContentView(), 0, 0), Core::C2DPoint(right - 50, 200));
    EXPECT_EQ(User::At(child->GetContentView(), 0, 0), Core::C2DPoint(right - 30, 240));
}
} // namespace
} // namespace Quarx::Platform
