/*
 * Checks the native side of widgets: placement, painting, stacking, and the end of their views.
 * Widget positions count from the top while a plain native view counts from the bottom, so many
 * expected numbers come from turning one into the other within a content view 150 high. Painting
 * is judged by pixels, where PixelNowAt looks at once and PixelAt sees the outcome of pending
 * paints. The probe's red band over a coloured body shows both where a widget lies and which way
 * up it is.
 */
#include "gui/WidgetFunctions.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/NativeDispatchers.h"
#include "gui/macos/ViewFunctions.h"
#include "tests/gui/native/Fixtures.h"

namespace Quarx::GUI {
namespace {

using NativeWidget = WindowFixture;

TEST_F(NativeWidget, NestedWidgetsPaintUprightAndKeepTheirDistanceFromTheTop) {
    CProbe outer(Content(), {10, 20, 100, 80});
    CProbe inner(outer, {30, 40, 20, 20});
    inner.banner.body = {0, 255, 0};
    inner.SetBufferMode(IWidget::kOffscreenBitmap);
    // A view that is no widget, placed at the bottom of the outer probe, to show that only widgets
    // are moved when their parent grows.
    const auto foreign = Platform::Make<Platform::CView>();
    outer.GetNativeView()->AddSubview(*foreign);

    const auto expectPicture = [] {
        // The points lie on both sides of the edges. The outer probe starts at (110, 120) and the
        // inner one at (140, 160), so the inner band covers rows 160 to 169 and its body ends at
        // pixel (159, 179).
        const std::pair<C2DPoint, uint32_t> pixels[] = {{{110, 120}, kRed},  {{110, 129}, kRed},   {{110, 130}, kBlue},
                                                        {{140, 159}, kBlue}, {{140, 160}, kRed},   {{159, 169}, kRed},
                                                        {{160, 169}, kBlue}, {{159, 179}, kGreen}, {{159, 180}, kBlue}};
        for (const auto& [point, color] : pixels)
            EXPECT_EQ(User::PixelAt(point), color) << point.x << ',' << point.y;
    };
    expectPicture();

    const Counter innerMoved(inner.GetPositionChangedEvent());
    const Counter outerResized(outer.GetSizeChangedEvent());
    window.SetSize({300, 400});
    // Growing from 80 to 300 rows changes the inner view's native origin from 80 - 40 - 20 = 20 to
    // 300 - 40 - 20 = 240. Its distance from the top stays 40, so no move may be announced.
    outer.SetSize({120, 300});
    expectPicture();
    // The outer probe now ends at 120 + 300 = 420, which makes 419 its last row.
    EXPECT_EQ(User::PixelAt({110, 419}), kBlue);
    EXPECT_EQ(inner.GetScreenPosition(), C2DPoint(140, 160));
    EXPECT_EQ(innerMoved.count, 0);
    EXPECT_EQ(outerResized.count, 1);
    EXPECT_EQ(foreign->GetFrame().origin.y, 0);
}

TEST_F(NativeWidget, OnlyTheInvalidatedAreaIsDrawnAgain) {
    for (const int mode : {IWidget::kSystemBuffered, IWidget::kOffscreenBitmap}) {
        CProbe probe(Content(), {10, 20, 100, 80});
        probe.SetBufferMode(mode);
        // The first full painting has to be over before the colour changes, or the whole probe
        // would come out green.
        User::Settle();
        probe.banner.body = {0, 255, 0};
        // Covers columns 5 to 14 and rows 30 to 49, so (14, 49) is its last pixel and (14, 50) the
        // first one below.
        probe.InvalidateRect({5, 30, 10, 20});
        EXPECT_EQ(User::PixelAt(probe.At(14, 49)), kGreen);
        EXPECT_EQ(User::PixelAt(probe.At(14, 50)), kBlue);
        EXPECT_EQ(probe.banner.drawnArea, C2DRectangle(5, 30, 10, 20));

        probe.banner.body = {255, 0, 0};
        probe.InvalidateRect({0, 0, 5, 5});
        // The two areas must be kept apart. A common rectangle around them would reach from (0, 0)
        // to (65, 65) and turn the points in between red as well.
        probe.InvalidateRect({60, 60, 5, 5});
        EXPECT_EQ(User::PixelAt(probe.At(2, 2)), kRed);
        EXPECT_EQ(User::PixelAt(probe.At(62, 62)), kRed);
        EXPECT_EQ(User::PixelAt(probe.At(30, 30)), kBlue) << "between the two areas";
        EXPECT_EQ(User::PixelAt(probe.At(10, 40)), kGreen) << "between the two areas";
    }
}

TEST_F(NativeWidget, AnOpaqueWidgetBufferedOffscreenReachesTheScreenInTheTurnOfItsInvalidation) {
    for (const auto& [mode, inTheTurn] :
         {std::pair{IWidget::kOffscreenBitmap, true}, {IWidget::kSystemBuffered, false}}) {
        CProbe probe(Content(), {10, 20, 100, 80});
        probe.SetBufferMode(mode);
        User::Settle();
        probe.banner.body = {0, 255, 0};
        User::InATurn([&] { probe.InvalidateRect({5, 30, 10, 20}); });
        // Compares two truths: the pixel must be green at once when buffered offscreen, and must
        // not yet be green with system buffering.
        EXPECT_EQ(User::PixelNowAt(probe.At(14, 49)) == kGreen, inTheTurn) << mode;
        EXPECT_EQ(User::PixelAt(probe.At(14, 49)), kGreen) << mode;
        EXPECT_EQ(User::PixelAt(probe.At(14, 50)), kBlue) << mode;

        // Translucent, it shows what lies behind it, which only a painting of the window can give.
        probe.banner.hasBody = false;
        User::InATurn([&] { probe.InvalidateRect({0, 0, 100, 20}); });
        // Row 15 is below the band, where nothing is drawn any more. Until the window paints, the
        // old blue remains in both modes.
        EXPECT_EQ(User::PixelNowAt(probe.At(30, 15)), kBlue) << mode;
        EXPECT_NE(User::PixelAt(probe.At(30, 15)), kBlue) << mode;
    }
}

TEST_F(NativeWidget, PaintsOfAnOpaqueWidgetOneAfterAnotherEachShowTheirAreaAndKeepTheOthers) {
    CProbe probe(Content(), {10, 20, 100, 80});
    probe.SetBufferMode(IWidget::kOffscreenBitmap);
    User::Settle();
    // More paints than the widget keeps bitmaps, each of its own area and colour, the last over the first's area.
    const struct {
        C2DRectangle area;
        Graphics::CRGBColor color;
        uint32_t pixel;
    } paints[] = {{{0, 0, 20, 20}, {0, 255, 0}, kGreen},
                  {{30, 0, 20, 20}, {255, 0, 0}, kRed},
                  {{60, 0, 20, 20}, {0, 255, 255}, 0x00FFFF},
                  {{0, 40, 20, 20}, {255, 255, 0}, 0xFFFF00},
                  {{0, 10, 10, 10}, {255, 0, 255}, 0xFF00FF}};
    // After each paint the earlier ones are looked at again, so a bitmap that brings back old
    // contents outside its own area is noticed.
    for (size_t index = 0; index < std::size(paints); ++index) {
        probe.banner.body = paints[index].color;
        User::InATurn([&] { probe.InvalidateRect(paints[index].area); });
        for (size_t shown = 0; shown <= index; ++shown) {
            const C2DRectangle& area = paints[shown].area;
            // The last pixel of the area. For the first paint that is (19, 19), which is below the
            // red band and outside the fifth paint's (0, 10, 10, 10), so it has to stay green to
            // the end.
            const int x = static_cast<int>(area.origin.x + area.size.width) - 1;
            const int y = static_cast<int>(area.origin.y + area.size.height) - 1;
            EXPECT_EQ(User::PixelNowAt(probe.At(x, y)), paints[shown].pixel) << index << " " << shown;
        }
        // This point is in none of the areas and keeps the colour of the first painting.
        EXPECT_EQ(User::PixelNowAt(probe.At(90, 70)), kBlue) << index;
    }
}

TEST_F(NativeWidget, AnOffscreenBitmapFollowsTheWidgetFromOpaqueToTranslucentAndBack) {
    CProbe probe(Content(), {10, 20, 100, 80});
    probe.SetBufferMode(IWidget::kOffscreenBitmap);
    User::Settle();
    // Taken five pixels to the left of the probe, where the window's bare content shows. The same
    // colour must appear through the probe once it has no body.
    const uint32_t behind = User::PixelAt(probe.At(-5, 15));

    probe.banner.hasBody = false;
    probe.InvalidateRect({0, 0, 100, 20});
    EXPECT_EQ(User::PixelAt(probe.At(30, 5)), kRed);
    EXPECT_EQ(User::PixelAt(probe.At(30, 15)), behind) << "through the translucent widget";

    probe.banner.hasBody = true;
    probe.banner.body = {0, 255, 0};
    // Only rows 0 to 19 are drawn in green, so row 25 still has the blue from before the change.
    probe.InvalidateRect({0, 0, 100, 20});
    EXPECT_EQ(User::PixelAt(probe.At(30, 15)), kGreen) << "opaque again";
    EXPECT_EQ(User::PixelAt(probe.At(30, 25)), kBlue) << "below the area drawn again";
}

TEST_F(NativeWidget, ADeferredRedrawIsPostedOnceUntilItHasRun) {
    CProbe probe(Content(), {10, 20, 100, 80});
    probe.SetDeferredRedraw(true);
    // A second round with another width shows that a redraw can be posted again after the first
    // has run, and tells its drawing from the earlier one.
    for (const int width : {7, 9}) {
        User::Settle();
        probe.InvalidateRect({0, 0, 3, 3});
        probe.InvalidateRect({0, 0, width, 3});
        C2DRectangle drawnByThen;
        // Queued after both invalidations. By the time it runs, one redraw must have covered the
        // two areas together, here (0, 0, width, 3).
        User::Later([&] { drawnByThen = probe.banner.drawnArea; });
        User::Settle();
        EXPECT_EQ(drawnByThen, C2DRectangle(0, 0, width, 3));
    }
}

TEST_F(NativeWidget, StateSetWithoutAViewIsAppliedToTheNextOne) {
    CIsolationWidget widget;
    const Counter opacityChanged(widget.GetOpacityChangedEvent());
    widget.SetPosition({10, 10});
    widget.Move({5, -3});
    widget.SetSize({30, 40});
    // This lies above full opacity. Of the two calls only one counts as a change, as the counter
    // shows at the end.
    widget.SetOpacity(1.5f);
    widget.SetOpacity(0.25f);
    widget.Show(false);
    // Hiding is remembered but not reported while there is no view; after creation the widget does
    // say that it is hidden.
    EXPECT_TRUE(widget.IsShown());
    EXPECT_FALSE(widget.CreateInNativeView(nullptr));

    // The second round creates over an existing view, which has to be replaced: the parent must
    // still have a single subview.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(widget.CreateForWidget(Content()));
        // The position is (10, 10) moved by (5, -3), so (15, 7). Counted from the bottom, the
        // origin is 150 - 7 - 40 = 103.
        EXPECT_EQ(widget.GetNativeView()->GetFrame(), (Platform::UIRect{{15, 103}, {30, 40}}));
        EXPECT_EQ(widget.GetNativeView()->GetAlpha(), 0.25);
        EXPECT_FALSE(widget.IsShown());
        EXPECT_EQ(widget.GetClientRect(), C2DRectangle(0, 0, 30, 40));
        EXPECT_EQ(Content().GetNativeView()->GetSubviews().size(), 1u);
    }
    EXPECT_EQ(opacityChanged.count, 1);
}

TEST_F(NativeWidget, MovingGoesTheSameWayInAFlippedSuperview) {
    const auto flipped = Platform::Make<Platform::CView>(OSXGUIUtils::GetFlippedClass(Platform::CView::StaticClass()));
    flipped->SetFrameSize({100, 100});
    Content().GetNativeView()->AddSubview(*flipped);
    CProbe probe(Content(), {10, 20, 30, 30});
    probe.Move({1, 5});
    // The first move led to (11, 25). The new superview counts from the top, so the same call has
    // to change the native origin the other way to arrive at (12, 30).
    NativeView::SetParent(probe.GetNativeView(), flipped.Get());
    probe.Move({1, 5});
    EXPECT_EQ(probe.GetPosition(), C2DPoint(12, 30));
    // The flipped view is 100 high at the bottom of a content of 150, so its top is 50 down: 100 +
    // 50 + 30 = 180.
    EXPECT_EQ(probe.GetScreenPosition(), C2DPoint(112, 180));
    EXPECT_EQ(User::PixelAt({112, 180}), kRed);

    C2DPoint point(3, 4);
    ConvertWidgetToScreen(probe, point);
    NativeView::ScreenToView(Content().GetNativeView(), point);
    // The point (3, 4) becomes (115, 184) on the screen, and less the content's origin of (100,
    // 100) that is (15, 84).
    EXPECT_EQ(point, C2DPoint(15, 84));
}

TEST_F(NativeWidget, ChildrenAreWalkedInTheirStackingOrder) {
    CProbe first(Content(), {0, 0, 5, 5}), second(Content(), {0, 0, 5, 5}), third(Content(), {0, 0, 5, 5});
    // From first, second, third this leads to second, third, first, and the next call to third,
    // second, first. The walk runs from the bottom of the stack to its top.
    first.UpdateZOrder();
    second.PlaceAbove(third);
    const std::unique_ptr<Containers::I2WaysIterator<IWidget>> children(Content().CreateChildIterator());
    std::vector<IWidget*> walked;
    for (children->First(); !children->IsEnd(); children->Next())
        walked.push_back(&children->Get());
    for (children->Last(); !children->IsEnd(); children->Previous())
        walked.push_back(&children->Get());
    EXPECT_EQ(walked, (std::vector<IWidget*>{&third, &second, &first, &first, &second, &third}));
    EXPECT_EQ(first.GetParentWidget(), &Content());
    EXPECT_EQ(Content().GetParentWidget(), nullptr);
}

TEST_F(NativeWidget, EveryEndOfAViewIsAnnouncedOnce) {
    CProbe parent(Content(), {0, 0, 50, 50});
    CProbe child(parent, {0, 0, 5, 5});
    CProbe retained(Content(), {0, 0, 5, 5});
    auto deletedByListener = std::make_unique<CProbe>(parent, C2DRectangle(0, 0, 5, 5));
    // Deletes the widget from within its own notification, while the parent's destruction is still
    // under way.
    const Core::CConnection deleter(deletedByListener->GetNativeDestroyedEvent(), [&] { deletedByListener.reset(); });
    // Destroys the child again while its end is being announced; that must not announce it twice.
    const Core::CConnection repeater(child.GetNativeDestroyedEvent(), [&] { child.Destroy(); });
    const Counter childEnded(child.GetNativeDestroyedEvent());
    const Counter retainedEnded(retained.GetNativeDestroyedEvent());

    // An outside reference keeps the native view alive after its widget has let go of it.
    Platform::TRef<Platform::CView> survivor(retained.GetNativeView());
    retained.Destroy();
    // The point is inside the frame, which spans 145 to 150 from the bottom, but the view must no
    // longer answer for a widget that is gone.
    EXPECT_EQ(survivor->HitTest({0, 147}), nullptr);
    survivor = nullptr;
    parent.Destroy();
    EXPECT_EQ(childEnded.count, 1);
    EXPECT_EQ(retainedEnded.count, 1);
    EXPECT_FALSE(child.HasNativeObject() || retained.HasNativeObject() || deletedByListener);
}

TEST_F(NativeWidget, DispatchersReachTheWidgetOrThePlainView) {
    CProbe probe(Content(), {50, 60, 30, 30});
    const auto plain = Platform::Make<Platform::CView>();
    // With a height of 30 in 150, a bottom edge at 60 also puts the top at 60, so both views start
    // with the same position.
    plain->SetFrame({{50, 60}, {30, 30}});
    Content().GetNativeView()->AddSubview(*plain);
    const Counter visibleChanged(probe.GetVisibleChangedEvent());
    for (const NativeViewHandle view : {probe.GetNativeView(), plain.Get()}) {
        EXPECT_EQ(NativeView::GetPosition(view), C2DPoint(50, 60));
        EXPECT_TRUE(NativeView::HitTest(view, {29, 0}));
        EXPECT_FALSE(NativeView::HitTest(view, {30, 0}));
        NativeView::ShowView(view, false);
        EXPECT_FALSE(NativeView::IsShown(view));
        NativeView::SetSize(view, {30, 40});
    }
    EXPECT_EQ(visibleChanged.count, 1);
    EXPECT_EQ(NativeView::GetPosition(probe.GetNativeView()), C2DPoint(50, 60));
    // Grown to 40 with its bottom still at 60, the plain view has its top at 150 - 60 - 40 = 50.
    // The probe keeps its top instead.
    EXPECT_EQ(NativeView::GetPosition(plain.Get()), C2DPoint(50, 50)) << "a plain view keeps its bottom edge";
    EXPECT_EQ(NativeView::GetSize(nullptr), C2DSize());
}

} // namespace
} // namespace Quarx::GUI
