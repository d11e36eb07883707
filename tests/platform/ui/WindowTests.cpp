#include "platform/graphics/DrawContext.h"
#include "platform/graphics/NativeImage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "platform/ui/runtime/NativeClass.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/gui/User.h"

#include <gtest/gtest.h>

namespace Quarx::Platform {
namespace {

using namespace Testing;

constexpr ObjectMessage kAction{"action:"};

/// Fills the half of itself that lies at its origin, and counts the actions that it is sent.
class CProbe : public CView {
public:
    static CClass* StaticClass() {
        static CClass* const probeClass =
            TNativeClass<CProbe>("Probe", CView::StaticClass())
                .Add(Messages::kIsFlipped, [](CObject* self, Selector) { return static_cast<CProbe*>(self)->flipped; })
                .Add(kAction, [](CObject* self, Selector, CObject*) { ++static_cast<CProbe*>(self)->actions; })
                .Register();
        return probeClass;
    }

    void OnDraw(UIRect) override {
        GetDrawContext()->SetFillColor(color);
        GetDrawContext()->FillRect({0, 0, GetFrame().size.width, GetFrame().size.height / 2});
    }
    bool OnAcceptsFirstResponder() override { return true; }
    bool OnResignFirstResponder() override { return onResign(); }

    SDrawColor color{1, 0, 0};
    bool flipped = false;
    int actions = 0;
    std::function<bool()> onResign = [] { return true; };
};

class PlatformWindow : public testing::Test {
protected:
    void SetUp() override { window->MakeKeyAndOrderFront(); }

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
    const uint32_t background = User::PixelAt(User::At(window->GetContentView(), 190, 5));

    EXPECT_EQ(User::PixelAt(User::At(upright, 5, 20)), 0xFF0000u);
    EXPECT_EQ(User::PixelAt(User::At(upright, 5, 19)), background);
    EXPECT_EQ(User::PixelAt(User::At(flipped, 5, 19)), 0xFF0000u);
    EXPECT_EQ(User::PixelAt(User::At(flipped, 39, 15)), 0x0000FFu);
    EXPECT_EQ(User::PixelAt(User::At(flipped, 40, 15)), background);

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
        const TCountedPtr<CNativeImage> image(CNativeImage::Create(pixels, nullptr, nullptr));
        GetDrawContext()->DrawImage(*image, part, {0, 0, GetFrame().size.width, GetFrame().size.height});
    }

    SPixelBuffer pixels;
    SDrawRect part;
};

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
        bitmap->FillRect(rect);
    }
    const SPixelBuffer& pixels = bitmap->GetPixels();

    // Whole, in part from a place inside and stretched, which cannot be copied straight across.
    struct SPixel {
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
    bitmap->FinishReads();
    std::fill_n(reinterpret_cast<uint32_t*>(pixels.data), pixels.GetLength() / 4, 0xFFFFFF00u);
    whole->SetNeedsDisplay();
    EXPECT_EQ(User::PixelAt(User::At(whole, 30, 5)), 0xFFFF00u);
    EXPECT_EQ(User::PixelAt(User::At(whole, 5, 15)), 0xFFFF00u);
}

TEST_F(PlatformWindow, AChildWindowFollowsTheUsersMoveAndItsParentsVisibility) {
    const auto child = CWindow::Create({{120, 520}, {40, 40}}, CWindow::kBorderless);
    CProbe* probe = Add({{0, 0}, {40, 40}}, child->GetContentView());
    window->AddChildWindow(*child);
    child->OrderFront();
    User::Settle();
    Robot::DragWindow(*window, 300, 200);
    User::Settle();
    EXPECT_EQ(User::At(window->GetContentView(), 0, 0), Core::C2DPoint(300, 200));
    EXPECT_EQ(User::At(probe, 0, 0), Core::C2DPoint(320, 240));

    window->OrderOut();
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

    first->onResign = [&] { return window->MakeFirstResponder(third); };
    EXPECT_FALSE(window->MakeFirstResponder(second));
    EXPECT_EQ(window->GetFirstResponder(), third);

    third->RemoveFromSuperview();
    EXPECT_EQ(window->GetFirstResponder(), window.Get());
}

TEST_F(PlatformWindow, TabWalksTheViewsInReadingOrder) {
    CProbe* bottom = Add({{0, 0}, {10, 10}});
    CProbe* topRight = Add({{50, 50}, {10, 10}});
    CProbe* topLeft = Add({{0, 50}, {10, 10}});
    Add({{20, 50}, {10, 10}})->SetHidden(true);
    for (CProbe* expected : {topLeft, topRight, bottom, topLeft}) {
        User::Stroke("Tab");
        EXPECT_EQ(window->GetFirstResponder(), expected);
    }
    User::Stroke("Tab", "Shift_L");
    EXPECT_EQ(window->GetFirstResponder(), bottom);
}

TEST_F(PlatformWindow, ARealControlTakesClicksAndKeysOnlyWhereNothingCoversIt) {
    CButton* button = Add<CButton>({{10, 60}, {80, 25}});
    CProbe* cover = Add({{60, 50}, {40, 40}});
    button->SetType(EButtonType::PushOnPushOff);
    button->SetTitle("Cancel");
    button->SetAction(cover, kAction);
    EXPECT_EQ(User::PixelAt(User::At(button, 70, 20)), 0xFF0000u);
    const auto before = User::PixelsOf(button);

    User::Click(User::At(button, 70, 12));
    EXPECT_EQ(cover->actions, 0);
    User::Click(User::At(button, 20, 12));
    EXPECT_EQ(cover->actions, 1);
    EXPECT_TRUE(button->IsOn());
    EXPECT_NE(User::PixelsOf(button), before);
    User::Stroke("space");
    EXPECT_EQ(cover->actions, 2);
    EXPECT_FALSE(button->IsOn());

    button->SetEnabled(false);
    User::Click(User::At(button, 20, 12));
    EXPECT_EQ(cover->actions, 2);
}

TEST_F(PlatformWindow, AModalRunKeepsInputFromOtherWindows) {
    CProbe* behind = Add({{0, 0}, {50, 50}});
    const auto dialog = CWindow::Create({{400, 500}, {50, 50}}, CWindow::kTitled | CWindow::kClosable);
    User::Later([&] {
        User::Click(User::CenterOf(behind));
        User::Close(window.Get());
        User::Close(dialog.Get());
    });
    CApplication::GetShared().RunModal(*dialog);
    User::Settle();
    EXPECT_EQ(window->GetFirstResponder(), window.Get());
    EXPECT_TRUE(window->IsVisible());
    EXPECT_TRUE(window->IsKeyWindow());
}

TEST_F(PlatformWindow, ARealAlertAnswersToTheKeyboard) {
    CScriptedAlerts alerts;
    for (const auto& [key, code] : {std::pair{"Return", CAlert::kFirstButton}, {"Escape", CAlert::kDismissed}}) {
        alerts.LetAppear();
        User::Later([key = key] { User::Stroke(key); });
        EXPECT_EQ(CAlert({"Title", "Not UTF-8: \xFF", EAlertStyle::Critical, {"Yes", "No"}}).RunModal(), code);
    }
}

} // namespace
} // namespace Quarx::Platform
