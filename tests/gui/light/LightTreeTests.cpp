/*
 * Checks how a tree of light widgets draws itself and which areas it asks its host to redraw, on a
 * canvas of 8 by 4 pixels where each letter of a sketch stands for one pixel. Drawing goes through
 * the host's graphics and is judged by the pixels and by each patch's draw count. Invalidation
 * ends in a host that just records the areas, which Take() returns and clears. Several tests do
 * the same work twice, with and without a shortcut such as a cache or a list of covers, and demand
 * equal results.
 */
#include "graphics/Simple2DRegion.h"
#include "gui/light/BitmapLightWidget.h"
#include "gui/light/GraphicsLightWidget.h"
#include "gui/light/LightWidgetAdapter.h"
#include "gui/light/OpaqueCache.h"
#include "gui/light/TextLightWidget.h"
#include "tests/gui/light/Probe.h"

#include <cmath>
#include <numeric>
#include <random>

namespace Quarx::GUI {
namespace {

using namespace Testing;
using Areas = std::vector<C2DRectangle>;

/// A host without a view that writes down what it is asked to redraw.
class CRecordingHost : public CLightWidgetAdapter {
public:
    using CLightWidgetAdapter::CLightWidgetAdapter;

    // Recording replaces the redraw, so nothing is drawn until a test draws, and areas pile up
    // until Take().
    void InvalidateRect(const C2DRectangle& area) override { m_areas.push_back(area); }
    // There is no view to ask, so the host's own visibility decides; Show(false) on the host is
    // enough to make the tree count as not shown.
    bool IsShown() const override { return IsVisible(); }
    Areas Take() { return std::exchange(m_areas, {}); }

private:
    Areas m_areas;
};

class LightTree : public testing::Test {
protected:
    // The canvas is not cleared between calls. The opaque white root repaints it whole, since a
    // null region sets no limit.
    Sketch Render() {
        host.GetGraphics()->Draw(*canvas.surface, nullptr);
        return canvas.GetSketch();
    }

    Areas AreasOf(CLightWidget& widget) {
        // Drops the areas left by earlier changes, so that the result holds those of this
        // Invalidate() alone.
        host.Take();
        widget.Invalidate();
        return host.Take();
    }

    // The host is told to own the root, hence the bare new here. The root must be declared before
    // the host, which takes its address.
    CProbe& root = *new CProbe(nullptr, {0, 0, 8, 4});
    CRecordingHost host{&root, true};
    CCanvas canvas{8, 4};
};

TEST_F(LightTree, RendersWithClippingOrderAndOpacity) {
    auto* child = new CProbe(&root, {1, 1, 4, 2}, kRed);
    // In root coordinates this runs from 3,0 to beyond the right edge. Clipped to the red child it
    // keeps two pixels, 3,1 and 4,1, and the blue sibling then covers the second.
    auto* grandchild = new CProbe(child, {2, -1, 9, 2}, kGreen);
    new CProbe(&root, {4, 0, 3, 3}, kBlue);
    EXPECT_EQ(Render(), Sketch({"WWWWBBBW", "WRRGBBBW", "WRRRBBBW", "WWWWWWWW"}));
    child->UpdateZOrder();
    EXPECT_EQ(Render(), Sketch({"WWWWBBBW", "WRRGGBBW", "WRRRRBBW", "WWWWWWWW"}));

    child->SetOpacity(0.5f);
    EXPECT_EQ(Render(), Sketch({"WWWWBBBW", "W????BBW", "W????BBW", "WWWWWWWW"}));
    // Half green over white gives 7FFF7F. Had the red parent been blended in as well, the pixel
    // would differ, so the child and its subtree must be composed first and faded as one.
    EXPECT_EQ(canvas.At(3, 1), 0xFF7FFF7Fu) << "the parent does not show through its own child";
    EXPECT_EQ(canvas.At(4, 2), 0xFF80007Fu);

    const Sketch without(Sketch{"WWWWBBBW", "WWWWBBBW", "WWWWBBBW", "WWWWWWWW"});
    child->SetOpacity(0);
    // NaN after zero must not bring the child back.
    child->SetOpacity(NAN);
    EXPECT_EQ(Render(), without);
    child->SetOpacity(1);
    child->Show(false);
    EXPECT_EQ(Render(), without);
    // Hiding the parent changes neither answer for the grandchild: it still counts as shown, and
    // its visible rectangle is still its box clipped to the parent, two columns from 3 and one row
    // at 1.
    EXPECT_TRUE(grandchild->IsShown());
    EXPECT_EQ(GetVisibleRectangle(*grandchild), C2DRectangle(3, 1, 2, 1));
}

TEST_F(LightTree, DrawingARegionTouchesNothingElse) {
    auto* outside = new CProbe(&root, {0, 0, 2, 4}, kRed);
    auto* inside = new CProbe(&root, {3, 0, 5, 4}, kGreen);
    inside->SetBuffered(true);
    // The region spans columns 2 to 4 and rows 1 to 2. It misses the red widget, which ends at
    // column 1, and cuts through the buffered green one.
    const Graphics::CSimple2DRegion region({2, 1, 3, 2});
    host.GetGraphics()->Draw(*canvas.surface, &region);
    EXPECT_EQ(canvas.GetSketch(), Sketch({"........", "..WGG...", "..WGG...", "........"}));
    EXPECT_EQ(outside->patch.drawCount, 0);
    // The first drawing needed only part of the green widget, but a buffer filled with that part
    // alone would show gaps now.
    EXPECT_EQ(Render()[0], "RRWGGGGG") << "the buffer is whole all the same";
}

TEST_F(LightTree, DrawingRectanglesApartTouchesNothingBetweenThem) {
    // Through a bitmap kept whole, through one of the part drawn, and straight.
    auto* kept = new CProbe(&root, {0, 0, 8, 2}, kRed);
    kept->SetBuffered(true);
    auto* translucent = new CProbe(&root, {0, 2, 4, 2}, kGreen);
    translucent->SetOpacity(0.5f);
    new CProbe(&root, {4, 2, 4, 2}, kBlue);
    // The bounds of the three rectangles together are the whole canvas, so code that drew by the
    // bounds instead of the region would leave marks where the sketch has dots.
    Graphics::CSimple2DRegion region({0, 0, 2, 1});
    region.AddRectangle({1, 3, 4, 1});
    region.AddRectangle({7, 1, 1, 2});
    host.GetGraphics()->Draw(*canvas.surface, &region);
    EXPECT_EQ(canvas.GetSketch(), Sketch({"RR......", ".......R", ".......B", ".???B..."}));
}

// What a child paints over the whole of is not drawn below it, through a transparent parent too, and the picture is
// the same as when everything is drawn.
TEST_F(LightTree, ADrawingStartsAtTheChildThatHidesItsWholeRegion) {
    auto* below = new CProbe(&root, {0, 0, 4, 4}, kGreen);
    auto* cover = new CProbe(&root, {1, 0, 5, 4}, kRed);
    auto* frame = new CProbe(&root, {0, 0, 8, 4}, kClear);
    auto* inner = new CProbe(frame, {6, 1, 2, 3}, kBlue);
    // This also leaves the full picture in the canvas, against which the partial drawings below
    // are compared pixel by pixel.
    const Sketch whole = Render();
    EXPECT_EQ(whole, Sketch({"GRRRRRWW", "GRRRRRBB", "GRRRRRBB", "GRRRRRBB"}));
    const struct {
        C2DRectangle area;
        int rootDraws, belowDraws, frameDraws;
    } cases[] = {
        {{2, 1, 3, 2}, 0, 0, 1}, {{6, 2, 2, 2}, 0, 0, 0}, {{0, 1, 3, 2}, 0, 1, 1},
        {{3, 0, 4, 1}, 1, 1, 1}, {{5, 0, 3, 2}, 1, 0, 1},
    };
    // Two of the cases traced: columns 2 to 4 lie within the red cover, so the root and the green
    // child are skipped but the frame above still draws; columns 3 to 6 of the top row fit in no
    // single opaque child, so drawing starts at the root.
    for (const auto& [area, rootDraws, belowDraws, frameDraws] : cases) {
        SCOPED_TRACE(testing::PrintToString(area));
        // The counts add up over drawings, so each case starts from zero.
        for (CProbe* probe : {&root, below, cover, frame, inner})
            probe->patch.drawCount = 0;
        CCanvas part(8, 4);
        const Graphics::CSimple2DRegion region(area);
        host.GetGraphics()->Draw(*part.surface, &region);
        EXPECT_EQ(root.patch.drawCount, rootDraws);
        EXPECT_EQ(below->patch.drawCount, belowDraws);
        EXPECT_EQ(frame->patch.drawCount, frameDraws);
        for (int y = area.origin.y; y < area.GetBottom(); ++y)
            for (int x = area.origin.x; x < area.GetRight(); ++x)
                EXPECT_EQ(part.At(x, y), canvas.At(x, y)) << x << "," << y;
    }

    frame->SetOpacity(0.5f);
    root.patch.drawCount = 0;
    const Graphics::CSimple2DRegion inside({6, 2, 2, 2});
    host.GetGraphics()->Draw(*canvas.surface, &inside);
    EXPECT_EQ(root.patch.drawCount, 1) << "a translucent parent shows what lies below its child";
}

TEST_F(LightTree, ChildrenThatKeepStillAreDrawnFromACacheWithThePixelsOfDrawingEveryLayer) {
    using Cache = CLightWidget::COpaqueCache;
    auto* stack = new CProbe(&root, {1, 0, 6, 4}, kClear);
    auto* low = new CProbe(stack, {0, 0, 3, 2}, kRed);
    auto* middle = new CProbe(stack, {1, 1, 3, 2}, kGreen);
    auto* top = new CProbe(stack, {3, 1, 2, 2}, kBlue);
    const Graphics::CSimple2DRegion region({1, 0, 6, 4});
    const auto draw = [&] {
        host.GetGraphics()->Draw(*canvas.surface, &region);
        return canvas.GetSketch();
    };
    // Draws the same region on a canvas of its own with the cache off, as the reference. The
    // switch is static and must be turned on again, or the drawings after this would bypass the
    // cache.
    const auto drawEveryLayer = [&] {
        Cache::Use(false);
        CCanvas plain(8, 4);
        host.GetGraphics()->Draw(*plain.surface, &region);
        Cache::Use(true);
        return plain.GetSketch();
    };
    // The counts are static too, so other tests may have raised them; only the difference counts.
    const Cache::SCounts before = Cache::GetCounts();
    // The top layer changes at each drawing; the others keep still, and join the cache.
    for (int drawing = 0; drawing < 40; ++drawing) {
        // Starting from blue, the colour differs from the last one at each step, so the top layer
        // really changes each time.
        top->patch.SetPixel(drawing % 2 == 0 ? kRed : kBlue);
        EXPECT_EQ(draw(), drawEveryLayer()) << drawing;
    }
    // Forty drawings compose the cache once: the changing layer on top must not make it be built
    // again.
    EXPECT_EQ(Cache::GetCounts().compositions, before.compositions + 1);
    for (CProbe* probe : {&root, low, middle, top})
        probe->patch.drawCount = 0;
    top->patch.SetPixel(kGreen);
    // The reference drawing waits until the counts are checked, as it draws every layer and would
    // raise them.
    const Sketch cached = draw();
    EXPECT_EQ(root.patch.drawCount, 0) << "the parent drew below the cache";
    EXPECT_EQ(low->patch.drawCount + middle->patch.drawCount, 0);
    EXPECT_EQ(top->patch.drawCount, 1);
    EXPECT_EQ(cached, drawEveryLayer());

    // A layer of the cache, and what lies below it, change: each is drawn again at once.
    for (CProbe* changed : {middle, &root}) {
        changed->patch.SetPixel(kBlue);
        changed->patch.drawCount = 0;
        EXPECT_EQ(draw(), drawEveryLayer());
        // One draw comes from draw() and one from the reference. A stale cache would leave the
        // count at 1.
        EXPECT_EQ(changed->patch.drawCount, 2);
    }
}

TEST_F(LightTree, EachDrawingShowsTheChildrenAsTheyStandThen) {
    struct SCase {
        const char* change;
        Sketch sketch;
        std::function<void(CProbe& red, CProbe& blue)> apply;
    };
    // A red child at the left, under a blue one beside it. Children that leave go to a parent outside the tree.
    CProbe shelf(nullptr, {0, 0, 8, 4});
    const std::vector<SCase> cases = {
        {"nothing", {"RRBBWWWW", "RRBBWWWW", "WWWWWWWW", "WWWWWWWW"}, [](auto&, auto&) {}},
        {"hidden", {"RRRWWWWW", "RRRWWWWW", "WWWWWWWW", "WWWWWWWW"}, [](auto&, auto& blue) { blue.Show(false); }},
        {"moved",
         {"RRRWWWWW", "RRRWWBBW", "WWWWWBBW", "WWWWWWWW"},
         [](auto&, auto& blue) { blue.Move(Core::C2DVector(3, 1)); }},
        {"resized",
         {"RRBBBBBW", "RRBBBBBW", "WWBBBBBW", "WWWWWWWW"},
         [](auto&, auto& blue) { blue.SetSize(C2DSize(5, 3)); }},
        {"raised", {"RRRBWWWW", "RRRBWWWW", "WWWWWWWW", "WWWWWWWW"}, [](auto& red, auto&) { red.UpdateZOrder(); }},
        {"added",
         {"RRBBWWWW", "RRBBWWWW", "WWWWWWGG", "WWWWWWGG"},
         [](auto& red, auto&) { new CProbe(red.GetParent(), C2DRectangle(6, 2, 2, 2), kGreen); }},
        {"removed", {"RRRWWWWW", "RRRWWWWW", "WWWWWWWW", "WWWWWWWW"}, [](auto&, auto& blue) { delete &blue; }},
        {"moved while a child before it draws",
         {"RRRWWWWW", "RRRWWWWW", "WWWWWBBW", "WWWWWBBW"},
         [](auto& red, auto& blue) { red.patch.onDraw = [&blue] { blue.SetPosition(C2DPoint(5, 2)); }; }},
        {"leaving while it draws",
         {"RRBBWWWW", "RRBBWWWW", "WWWWWWWW", "WWWWWWWW"},
         [&shelf](auto& red, auto&) { red.patch.onDraw = [&] { red.SetParent(&shelf, true); }; }},
        {"taken away by the child before it while that draws",
         {"RRRWWWGG", "RRRWWWGG", "WWWWWWWW", "WWWWWWWW"},
         [&shelf](auto& red, auto& blue) {
             // The blue child goes after the drawing has begun but before its own turn. The green
             // one added behind it shows that the drawing still reaches the children that follow.
             red.patch.onDraw = [&] { blue.SetParent(&shelf, true); };
             new CProbe(red.GetParent(), C2DRectangle(6, 0, 2, 2), kGreen);
         }},
        {"moved while a child before it draws, then leaving while it draws",
         {"RRRWWWGG", "RRRWWWGG", "WWWWWBBW", "WWWWWBBW"},
         [&shelf](auto& red, auto& blue) {
             // Red moves blue to 5,2 before blue's turn, so blue must appear there in the same
             // drawing; leaving during its own turn must cost neither its pixels nor those of the
             // green child after it.
             red.patch.onDraw = [&blue] { blue.SetPosition(C2DPoint(5, 2)); };
             blue.patch.onDraw = [&] { blue.SetParent(&shelf, true); };
             new CProbe(red.GetParent(), C2DRectangle(6, 0, 2, 2), kGreen);
         }},
    };
    for (const SCase& test : cases) {
        auto* parent = new CProbe(&root, {0, 0, 8, 4});
        auto* red = new CProbe(parent, {0, 0, 3, 2}, kRed);
        auto* blue = new CProbe(parent, {2, 0, 2, 2}, kBlue);
        // Draws once before the change, so that anything kept from this drawing would show up as a
        // wrong picture in the next.
        Render();
        test.apply(*red, *blue);
        EXPECT_EQ(Render(), test.sketch) << test.change;
        delete parent;
    }
}

TEST_F(LightTree, ABufferedWidgetDrawsOnceUntilInvalidated) {
    auto* buffered = new CProbe(&root, {0, 0, 4, 4}, kClear);
    auto* child = new CProbe(buffered, {0, 0, 1, 1}, kRed);
    buffered->SetBuffered(true);
    Render();
    EXPECT_EQ(Render()[0], "RWWWWWWW");
    // Two renderings but one draw: the second took the child from the buffer.
    EXPECT_EQ(child->patch.drawCount, 1);
    child->Move({1, 0});
    EXPECT_EQ(Render()[0], "WRWWWWWW");

    host.Take();
    // While the host is hidden, changes must raise no event and no area, yet the buffer may not
    // survive them: the next rendering has to show the new colour, and later the new place.
    host.Show(false);
    CEventCounter invalidations(child->GetInvalidatedEvent());
    child->patch.SetPixel(kBlue);
    host.Show(true);
    EXPECT_EQ(Render()[0], "WBWWWWWW");
    host.Show(false);
    child->Move({1, 0});
    host.Show(true);
    EXPECT_EQ(Render()[0], "WWBWWWWW");
    EXPECT_EQ(invalidations.Take(), 0);
    EXPECT_EQ(host.Take(), Areas());
}

TEST_F(LightTree, ChangesInvalidateTheOldAndTheNewArea) {
    auto* child = new CProbe(&root, {1, 1, 2, 2});
    auto* grandchild = new CProbe(child, {0, 0, 1, 1});
    CEventCounter moves(grandchild->GetPositionChangedEvent());
    host.Take();
    child->SetPosition({7, 0});
    // The new box is 2 wide but starts at column 7 of 8, so it is clipped to one column.
    EXPECT_EQ(host.Take(), Areas({{1, 1, 2, 2}, {7, 0, 1, 2}}));
    EXPECT_EQ(moves.Take(), 1);
    child->SetSize({1, 3});
    EXPECT_EQ(host.Take(), Areas({{7, 0, 1, 2}, {7, 0, 1, 3}}));
    for (const bool visible : {true, false, false, true})
        child->Show(visible);
    // Of the four calls only the second and the fourth change the visibility, so there are two
    // areas.
    EXPECT_EQ(host.Take(), Areas(2, {7, 0, 1, 3}));
}

TEST_F(LightTree, OnlyWhatIsSureToBeCoveredIsCutFromAnInvalidation) {
    new CProbe(&root, {0, 0, 8, 4});
    auto* widget = new CProbe(&root, {0, 0, 8, 4});
    // Transparent, so it hides nothing of the widget below, and neither does the white probe added
    // first, which lies under the widget.
    auto* sibling = new CProbe(&root, {0, 0, 3, 4}, kClear);
    EXPECT_EQ(AreasOf(*widget), Areas({{0, 0, 8, 4}}));
    new CProbe(sibling, {0, 0, 8, 4});
    // The opaque child is 8 wide but its parent only 3, so just columns 0 to 2 are cut off.
    EXPECT_EQ(AreasOf(*widget), Areas({{3, 0, 5, 4}})) << "children cover only within their parent";
    sibling->SetOpacity(0.9f);
    EXPECT_EQ(AreasOf(*widget), Areas({{0, 0, 8, 4}}));

    new CProbe(&root, {0, 0, 8, 4});
    CEventCounter own(widget->GetInvalidatedEvent());
    EXPECT_EQ(AreasOf(*widget), Areas());
    // The widget still reports its own invalidation when it is covered whole; only the host is
    // spared.
    EXPECT_EQ(own.Take(), 1);
}

TEST_F(LightTree, WhatCoversAWidgetIsWorkedOutAgainAfterEachChangeThatDecidesIt) {
    // Below an opaque cover over the left three columns, and a transparent one whose opaque child covers the right two.
    struct STree {
        CProbe& widget;
        CProbe& cover;
        CProbe& clear;
        CProbe& inClear;
    };
    struct SCase {
        const char* change;
        std::function<void(STree&)> apply;
        Areas areas;
    };
    // The areas are what remains of the 8 by 4 widget as one rectangle. With the clear parent cut
    // to 7 columns its child covers just column 6, in the middle of what is left, so nothing but
    // the cover's three columns can be cut and 3 to 7 remain.
    const std::vector<SCase> cases = {
        {"nothing", [](STree&) {}, {{3, 0, 3, 4}}},
        {"hidden", [](STree& tree) { tree.cover.Show(false); }, {{0, 0, 6, 4}}},
        {"moved", [](STree& tree) { tree.cover.SetPosition(C2DPoint(5, 0)); }, {{0, 0, 5, 4}}},
        {"resized", [](STree& tree) { tree.cover.SetSize(C2DSize(8, 4)); }, {}},
        {"translucent", [](STree& tree) { tree.cover.SetOpacity(0.5f); }, {{0, 0, 6, 4}}},
        {"made transparent", [](STree& tree) { tree.cover.patch.SetPixel(kClear); }, {{0, 0, 6, 4}}},
        {"added", [](STree& tree) { new CProbe(tree.cover.GetParent(), C2DRectangle(3, 0, 3, 4)); }, {}},
        {"removed", [](STree& tree) { delete &tree.cover; }, {{0, 0, 6, 4}}},
        {"raised", [](STree& tree) { tree.widget.UpdateZOrder(); }, {{0, 0, 8, 4}}},
        {"parent resized", [](STree& tree) { tree.clear.SetSize(C2DSize(7, 4)); }, {{3, 0, 5, 4}}},
        {"child moved", [](STree& tree) { tree.inClear.SetPosition(C2DPoint(7, 0)); }, {{3, 0, 4, 4}}},
        {"child hidden", [](STree& tree) { tree.inClear.Show(false); }, {{3, 0, 5, 4}}},
        {"child added", [](STree& tree) { new CProbe(&tree.clear, C2DRectangle(0, 0, 8, 4)); }, {}},
    };
    for (const SCase& test : cases) {
        auto* parent = new CProbe(&root, {0, 0, 8, 4});
        auto* widget = new CProbe(parent, {0, 0, 8, 4});
        auto* cover = new CProbe(parent, {0, 0, 3, 4});
        auto* clear = new CProbe(parent, {0, 0, 8, 4}, kClear);
        STree tree{*widget, *cover, *clear, *new CProbe(clear, {6, 0, 2, 4})};
        // The first invalidation walks the widgets above, the second lists them.
        for (int time = 0; time < 2; ++time)
            ASSERT_EQ(AreasOf(*widget), Areas({{3, 0, 3, 4}})) << test.change;
        // Comes after two invalidations, so whatever was listed for the old state must be dropped
        // by the change itself.
        test.apply(tree);
        for (int time = 0; time < 2; ++time)
            EXPECT_EQ(AreasOf(*widget), test.areas) << test.change << ", time " << time;
        delete parent;
    }
}

TEST_F(LightTree, WhatCoversAWidgetComesOutTheSameWhenItsCoversAreListed) {
    // The fixed seed repeats the same trees from run to run with the same standard library, so the
    // tree and area in a message can be found again.
    std::mt19937 random(7);
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution(from, to)(random); };
    // Trees of many overlapping widgets, some hidden, translucent or transparent, so that the walk often ends on its
    // count of widgets.
    for (int tree = 0; tree < 40; ++tree) {
        auto* parent = new CProbe(&root, {0, 0, 8, 4});
        auto* widget = new CProbe(parent, {0, 0, 8, 4});
        // Index 0 is the common parent. At least half of the covers go straight under it, above
        // the widget; the others nest in one chosen earlier.
        std::vector<CProbe*> covers{parent};
        for (int count = pick(1, 200); count > 0; --count) {
            auto* cover = new CProbe(covers[pick(0, 1) ? 0 : pick(0, static_cast<int>(covers.size()) - 1)],
                                     {pick(-2, 8), pick(-2, 4), pick(0, 9), pick(0, pick(0, 4) ? 2 : 5)},
                                     pick(0, 2) ? kWhite : kClear);
            cover->Show(pick(0, 1) != 0);
            cover->SetOpacity(pick(0, 2) ? 1.0f : 0.5f);
            covers.push_back(cover);
        }
        for (int area = 0; area < 20; ++area) {
            // May start outside the widget or reach past its edges, but is never empty.
            const C2DRectangle invalidated(pick(-1, 7), pick(-1, 3), pick(1, 9), pick(1, 5));
            host.Take();
            for (int time = 0; time < 3; ++time)
                widget->InvalidateRect(invalidated);
            const Areas areas = host.Take();
            // Each round must record the same number of areas, or the split into thirds would
            // compare unrelated ones. No areas at all is fine: the widget may be covered whole.
            ASSERT_EQ(areas.size() % 3, 0U);
            const auto third = static_cast<std::ptrdiff_t>(areas.size() / 3);
            EXPECT_EQ(Areas(areas.begin(), areas.begin() + third),
                      Areas(areas.begin() + third, areas.begin() + 2 * third))
                << "tree " << tree << ", area " << area;
            EXPECT_EQ(Areas(areas.begin(), areas.begin() + third), Areas(areas.begin() + 2 * third, areas.end()));
        }
        delete parent;
    }
}

/// A probe that counts how often other widgets look at it.
class CWatchedProbe : public CProbe {
public:
    using CProbe::CProbe;
    // A look counts only if it asks for the visibility, so the number is a measure of the siblings
    // visited, not of every call on them.
    bool IsVisible() const override {
        ++looks;
        return CProbe::IsVisible();
    }
    // Mutable because the counting happens in a const method.
    mutable int looks = 0;
};

TEST_F(LightTree, WhatIsAddedOrMovedLooksAtAsFewSiblingsWhateverTheirNumber) {
    auto* lowest = new CProbe(&root, {0, 0, 1, 1});
    std::vector<CWatchedProbe*> siblings;
    const auto looksWhenMovedWith = [&](int count) {
        // Siblings are kept between calls, so the second call adds 4900 to the 100 there. They sit
        // in the far corner, apart from where the lowest widget moves.
        while (std::ssize(siblings) < count)
            siblings.push_back(new CWatchedProbe(&root, {7, 3, 1, 1}));
        new CProbe(&root, {6, 0, 1, 1});
        // Cleared after the adding, so that only the move is measured, right after the list of
        // children has changed.
        for (CWatchedProbe* sibling : siblings)
            sibling->looks = 0;
        lowest->Move({1, 0});
        return std::transform_reduce(siblings.begin(), siblings.end(), 0, std::plus(),
                                     [](const CWatchedProbe* sibling) { return sibling->looks; });
    };
    const int looks = looksWhenMovedWith(100);
    // Guards the comparison below, which would also hold if the counter never ran.
    EXPECT_GT(looks, 0);
    EXPECT_EQ(looksWhenMovedWith(5000), looks);
}

TEST_F(LightTree, ChildrenHaveOneParentAndOneOwner) {
    auto* first = new CProbe(&root, {1, 1, 4, 2});
    CProbe borrowed(&root, {2, 0, 1, 1});
    // The constructor made the root its owner. Adding it again with false takes that back, as a
    // local must not be deleted by a parent.
    root.AddChild(&borrowed, false);
    first->AddChild(&borrowed, false);
    EXPECT_FALSE(root.RemoveChild(&borrowed));
    // The position adds up through the new parent: 1 + 2 across and 1 + 0 down.
    EXPECT_EQ(borrowed.GetPositionInHost(), C2DPoint(3, 1));
    EXPECT_EQ(borrowed.GetHostWidget(), &host);

    first->UpdateZOrder();
    EXPECT_TRUE(root.RemoveChild(first));
    EXPECT_FALSE(borrowed.IsShown());
    delete first;
    // Deleting the parent leaves the borrowed child alive and without a parent.
    EXPECT_EQ(borrowed.GetParent(), nullptr);

    // A child deleted directly has to leave its parent's list, or this rendering would touch it.
    delete new CProbe(&root, {0, 0, 8, 4}, kRed);
    EXPECT_EQ(Render(), Sketch(4, "WWWWWWWW"));
}

TEST(LightWidgetAdapter, ARootThatIsNotOwnedOutlivesItsHost) {
    CProbe root(nullptr, {0, 0, 8, 4});
    auto* leaf = new CProbe(new CProbe(&root, {0, 0, 4, 4}), {0, 0, 2, 2});
    {
        const CLightWidgetAdapter host(&root, false);
        // Takes the focus through a host that is about to go; its end must clear the focus and the
        // shown state deep in the tree, not just at the root.
        leaf->SetFocus(true);
    }
    EXPECT_FALSE(leaf->IsShown());
    EXPECT_FALSE(leaf->HasFocus());
}

TEST_F(LightTree, TheGeneralWidgetsShowTheirGraphics) {
    LightWidgets::CBitmapLightWidget image;
    image.GetGraphics().SetImage(*MakeImage({"RG"}), nullptr);
    image.GetGraphics().SizeToImage();
    root.AddChild(&image, false);
    CPatch patch(kBlue);
    patch.SetSize({8, 1});
    // The patch stays with the test, while the wrapper goes to the root.
    auto* wrapper = new LightWidgets::CGraphicsLightWidget(&patch, false);
    wrapper->SetPosition({0, 1});
    root.AddChild(wrapper, true);
    EXPECT_EQ(Render(), Sketch({"RGWWWWWW", "BBBBBBBB", "WWWWWWWW", "WWWWWWWW"}));
    root.RemoveAllChildren();
    host.Take();
    // The patch outlives its place in the tree, so its change must no longer reach the host.
    patch.SetPixel(kRed);
    EXPECT_EQ(host.Take(), Areas());

    for (const bool transparent : {false, true}) {
        LightWidgets::CTextLightWidget label(transparent);
        label.GetText().SetValue("Max");
        CCanvas page(60, 30);
        label.GetRecursiveGraphics().Draw(*page.surface, nullptr);
        EXPECT_FALSE(GetInkBounds(page.bitmap).IsEmpty());
        // The corner holds no ink, so it stays clear just when the label paints no background.
        EXPECT_EQ(page.At(0, 0) == kClear, transparent);
    }
}

} // namespace
} // namespace Quarx::GUI
