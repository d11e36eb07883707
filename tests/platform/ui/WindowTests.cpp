#include "platform/graphics/DrawContext.h"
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
