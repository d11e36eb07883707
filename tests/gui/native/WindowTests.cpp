/*
 * Takes top-level windows and modal dialogs through opening, closing and reopening, along with the
 * timers, keys, default buttons and calls from other threads that depend on them. Several tests
 * delete or destroy a window from inside one of its own callbacks. RunModal and ShowQuestion
 * block, so whatever ends them is queued or put on a timer beforehand. Where time matters, a
 * manual clock stands still until a test moves it.
 */
#include "foundation/system/ThreadInvoker.h"
#include "foundation/system/TimerProvider.h"
#include "gui/ButtonInterface.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/HostWindows.h"
#include "gui/macos/MessageBox.h"
#include "gui/macos/NativeDispatchers.h"
#include "gui/macos/ShowHideNotifier.h"
#include "platform/system/Clock.h"
#include "platform/ui/Button.h"
#include "tests/gui/native/Fixtures.h"
#include "tests/support/gui/ScriptedAlerts.h"

#include <thread>

namespace Quarx::GUI {
namespace {

using Windows = WindowFixture;

/// A panel whose opening can be refused.
class CDialog : public CWindow, public CWidgetEventsTarget {
public:
    // The window base is complete by now and lends its own handler to the events target, while
    // GetEventsHandler() below puts the dialog in front of it.
    CDialog() : CWidgetEventsTarget(CWindow::GetEventsHandler()) {
        SetPosition({400, 100});
        SetSize({80, 60});
    }

    bool Create(NativeWindowHandle owner) override { return CreateNativePanel(owner); }
    IWidgetEventsTarget& GetEventsHandler() override { return *this; }
    // A false result makes Create fail and leaves no native window behind.
    bool OnCreate(const IWindowCreateEvent&) override { return opens; }
    void OnClose(const IEvent&) override { ++closings; }

    bool opens = true;
    int closings = 0;
};

/// The least of a push button over the native one.
class CTestButton : public CWidget, public virtual IButton {
public:
    CTestButton(IWidget& parent, int x) {
        SetPosition({x, 10});
        SetSize({80, 25});
        SetCanBecomeKeyView(true);
        CreateForWidget(parent);
    }

    void SetDefault(bool isDefault) override {
        // Passing null clears the window's default button, whichever one it was.
        GetParentNativeWindow()->SetDefaultButton(isDefault ? m_view : nullptr);
    }
    void Click() override { ++clicks; }

    int clicks = 0;

private:
    bool DoCreateForWidget(IWidget& parent) override {
        CreateNativeView(parent.GetNativeView(), Platform::CButton::StaticClass(), "CTestButton");
        // Links the native button's action to Click(), so a mouse click and the Return key end up
        // in the same count.
        Platform::As<Platform::CButton>(m_view)->SetAction(OSXGUIUtils::CreateActionTarget(&m_action).Get(),
                                                           OSXGUIUtils::kOnAction);
        return true;
    }

    Core::TCommand<CTestButton> m_action{this, &CTestButton::Click};
};

TEST_F(Windows, AWindowOpensAgainExactlyWhereAndAsItWas) {
    window.SetTitle("Grüße");
    // Below the range, so the native alpha is expected to be 0, also after each reopening.
    window.SetOpacity(-0.2f);
    window.Move({5, -3});
    // Repeated because a small shift in saving or restoring the place, say by the height of the
    // title bar, would add up over the rounds.
    for (int round = 0; round < 3; ++round) {
        window.Destroy();
        EXPECT_EQ(window.GetSize(), C2DSize());
        ASSERT_TRUE(window.Create(nullptr));
        User::Settle();
        EXPECT_EQ(window.GetClientRect(), C2DRectangle(105, 97, 200, 150));
        EXPECT_EQ(window.GetPosition(), C2DPoint(105, 97));
        EXPECT_EQ(window.GetNativeWindow()->GetTitle(), "Grüße");
        EXPECT_EQ(window.GetNativeWindow()->GetAlpha(), 0);
    }
    window.SetPosition({30, 40});
    EXPECT_EQ(window.GetPosition(), C2DPoint(30, 40));

    // Connected before the queue is emptied, so a late notice of SetPosition would be counted too.
    // Only the user's drag may give one.
    const Counter frameChanged(window.GetFrameChangedEvent());
    User::Settle();
    Platform::Robot::DragWindow(*window.GetNativeWindow(), 300, 200);
    User::Settle();
    EXPECT_EQ(window.GetPosition(), C2DPoint(300, 200));
    EXPECT_EQ(frameChanged.count, 1);
}

TEST_F(Windows, AWindowFollowsTheSizeOfItsContentAndOwnsItWhenTold) {
    // A bare pointer, since the window takes ownership with the true below. It must not be used
    // after another widget has become the content.
    auto* content = new CProbe(Content(), {10, 10, 60, 70});
    const Counter contentDestroyed(content->GetDestroyedEvent());
    const Counter contentResized(content->GetSizeChangedEvent());
    window.SetContentWidget(*content, true);
    EXPECT_EQ(window.GetClientRect(), C2DRectangle(100, 100, 60, 70));

    for (const C2DSize size : {C2DSize(300, 200), C2DSize(40, 30)}) {
        content->SetSize(size);
        EXPECT_EQ(window.GetClientRect(), C2DRectangle({100, 100}, size));
        EXPECT_EQ(User::PixelAt({100, 100}), kRed);
        // The content's last pixel, and below it the first one outside. At 40 by 30 these are
        // (139, 129) and (140, 130).
        EXPECT_EQ(User::PixelAt({99 + size.width, 99 + size.height}), kBlue);
        EXPECT_NE(User::PixelAt({100 + size.width, 100 + size.height}), kBlue);
    }
    EXPECT_EQ(contentResized.count, 2);

    CIsolationWidget next;
    next.SetSize({20, 20});
    // Creating a widget for the window makes it the new content, which destroys the owned probe.
    EXPECT_TRUE(next.CreateForWindow(window));
    EXPECT_EQ(contentDestroyed.count, 1);
    EXPECT_EQ(window.GetContentWidget(), &next);
}

TEST_F(Windows, ClosingTheOwnerEndsItsModalDialogOnceAndStopsItsTimers) {
    Platform::CManualClock clock;
    CDialog dialog;
    const Counter closed(dialog.GetNativeDestroyedEvent());
    const Counter closedByUser(dialog.GetUserClosedEvent());
    int ticks = 0;
    // Moving the clock inside the tick makes the timer due again, so the modal loop drives itself
    // until the third tick destroys the owner.
    Core::CLambdaCommand tick([&] {
        clock.Advance(10);
        if (++ticks == 3)
            window.Destroy();
    });
    dialog.GetTimerProvider().SetTimer(10, &tick);

    ASSERT_TRUE(dialog.CreateForWindow(window));
    EXPECT_FALSE(dialog.GetNativeWindow()->HasStandardButton(Platform::CWindow::EStandardButton::Zoom));
    // Makes the first tick due; without it the clock would stand still and RunModal would not
    // return.
    clock.Advance(10);
    dialog.RunModal();
    User::Settle();
    // No fourth tick may come after the owner's end, and being closed along with the owner doesn't
    // count as closed by the user.
    EXPECT_EQ(std::tuple(ticks, closed.count, dialog.closings, closedByUser.count), std::tuple(3, 1, 1, 0));

    dialog.GetTimerProvider().KillTimer(&tick, false);
    ASSERT_TRUE(dialog.Create(nullptr));
    // Has to be queued before RunModal, which returns only once the dialog has closed.
    User::Later([&] { User::Close(dialog.GetNativeWindow()); });
    dialog.RunModal();
    EXPECT_EQ(std::tuple(closed.count, closedByUser.count), std::tuple(2, 1));

    dialog.opens = false;
    EXPECT_FALSE(dialog.Create(nullptr));
    EXPECT_FALSE(dialog.HasNativeObject());
}

TEST_F(Windows, AChildWindowTakesItsParentsLevelAndOutlivesItsClosing) {
    CFrameWindow child;
    child.Create(nullptr);
    window.ShowOnTop();
    child.SetParentWindow(window.GetNativeWindow(), true);
    EXPECT_EQ(child.GetParentNativeWindow(), window.GetNativeWindow());
    EXPECT_EQ(child.GetNativeWindow()->GetLevel(), Platform::CWindow::kScreenSaverLevel);
    // The child must lose its parent here but keep its own native window.
    window.Destroy();
    EXPECT_TRUE(child.HasNativeObject());
    EXPECT_EQ(child.GetParentNativeWindow(), nullptr);
}

TEST_F(Windows, AListenerMayDeleteTheWindowThatIsClosing) {
    auto dialog = std::make_unique<CDialog>();
    dialog->SetCloseOnEscape(true);
    dialog->CreateForWindow(window);
    // Deletes the dialog while RunModal is still on the stack, so the modal loop has to return
    // without touching the object again.
    const Core::CConnection deleter(dialog->GetNativeDestroyedEvent(), [&] { dialog.reset(); });
    User::Later([] { User::Stroke("Escape"); });
    dialog->RunModal();
    EXPECT_EQ(dialog, nullptr);
}

TEST_F(Windows, UnusedKeysGoToTheOwnerAlsoAfterOneOfThemClosedTheWindow) {
    CProbe ownersFocus(Content(), {0, 0, 10, 10});
    ownersFocus.SetFocus(true);
    CDialog dialog;
    // Runs while the dialog is still passing the key on to its owner, and takes the dialog away in
    // the middle of that.
    ownersFocus.onInput = [&](const std::string& entry) {
        if (entry == "+0/120")
            dialog.Destroy();
    };
    for (int round = 0; round < 2; ++round) {
        dialog.CreateForWindow(window);
        dialog.SetFocus(true);
        User::Stroke("Escape");
        EXPECT_TRUE(dialog.HasFocus());
        User::Stroke("x");
        // Escape arrives because this dialog isn't set to close on it. The press of x destroys the
        // dialog, so its release, "-0", is missing.
        EXPECT_EQ(ownersFocus.TakeLog(), "+4/27 -4 +0/120 ");
        EXPECT_FALSE(dialog.HasNativeObject());
    }
}

TEST_F(Windows, ReturnPressesTheDefaultButtonWhichFollowsTheFocus) {
    CTestButton ok(Content(), 10);
    auto cancel = std::make_unique<CTestButton>(Content(), 100);
    CProbe other(Content(), {0, 50, 10, 10});
    CDefaultButtonManager& manager = window.GetDefaultButtonManager();
    manager.SetDefaultButton(&ok);
    manager.AddButton(cancel.get());

    User::Stroke("Return");
    EXPECT_EQ(std::pair(ok.clicks, cancel->clicks), std::pair(1, 0));
    // Two tabs bring the focus to cancel, which thereby becomes the default. It stays so when the
    // focus goes on to a widget that is no button, and Return presses it from there.
    User::Stroke("Tab");
    User::Stroke("Tab");
    other.SetFocus(true);
    User::Stroke("Return");
    EXPECT_EQ(std::pair(ok.clicks, cancel->clicks), std::pair(1, 1));

    // The manager has to forget the button before it is deleted. No other button takes over as the
    // default by itself.
    manager.RemoveButton(cancel.get());
    cancel.reset();
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
    User::Click(User::CenterOf(ok.GetNativeView()));
    EXPECT_EQ(ok.clicks, 2);
    EXPECT_EQ(manager.GetDefaultButton(), &ok);

    manager.Clear();
    other.SetFocus(true);
    EXPECT_EQ(manager.GetDefaultButton(), nullptr);
}

TEST_F(Windows, ClosingCancelsTheCommandsOfOtherThreads) {
    // Both counts are declared before the workers, so they outlive the threads that refer to them.
    std::atomic<int> ran = 0;
    std::atomic<int> refused = 0;
    std::vector<std::jthread> workers;
    for (int worker = 0; worker < 4; ++worker)
        workers.emplace_back([&] {
            // A worker calls again as long as its command is run, and leaves the loop at the first
            // refusal.
            while (window.GetThreadInvoker().InvokeAndWait(new Core::CLambdaCommand([&] { ran += window.IsShown(); }),
                                                           true)) {
            }
            ++refused;
        });
    User::RunUntil([&] { return ran >= 50; });
    // By now at least 50 commands have run, so the workers are in the midst of calling when the
    // window goes.
    window.Destroy();
    // Joins the threads. A worker still waiting for its command would hang here, as this thread no
    // longer serves any.
    workers.clear();
    EXPECT_EQ(refused, 4);
}

TEST_F(Windows, AnEditorsChildWindowCoversItsViewAndTheNotifierFollowsTheParent) {
    CProbe holder(Content(), {20, 30, 50, 40});
    const NativeWindowHandle child = CreateCarbonChildWindow(holder.GetNativeView(), {1, 1});
    // The child was made with a size of 1 by 1. Afterwards it covers the holder at (100 + 20, 100
    // + 30) with 50 by 40 pixels, though it is not shown yet.
    SetCarbonWindowSize(child, holder.GetNativeView());
    EXPECT_FALSE(NativeWindow::IsVisible(child));
    EXPECT_EQ(NativeWindow::GetOwningWindow(child), window.GetNativeWindow());
    EXPECT_EQ(C2DRectangle(NativeWindow::GetPosition(child), NativeWindow::GetSize(child)),
              C2DRectangle(120, 130, 50, 40));
    NativeWindow::Close(child);

    CShowHideNotifier notifier;
    const Counter changed(notifier.GetEventProvider());
    notifier.SetWindow(window.GetNativeWindow());
    notifier.UpdateVisibility();
    window.Show(false);
    window.Show(true);
    window.Destroy();
    // The notifier must still take this call when its window is gone. The whole sequence may give
    // just two notices, so repeating a known state gives none.
    notifier.UpdateVisibility();
    EXPECT_EQ(changed.count, 2);
}

TEST_F(Windows, AQuestionThatNobodyAnswersTimesOut) {
    Platform::CManualClock clock;
    Testing::CScriptedAlerts alerts;
    alerts.LetAppear();
    int elapsed = 0;
    Core::CLambdaCommand tick([&] {
        elapsed += 500;
        clock.Advance(500);
    });
    window.GetTimerProvider().SetTimer(500, &tick);
    // Nobody else moves the clock, so this first tick has to come from the queue. It makes the
    // timer due, and each further tick then does the same for the next.
    User::Later([&] { tick.Execute(); });
    EXPECT_EQ(MessageBox::ShowQuestion({.buttons = {"Yes"}, .buttonCount = 1, .timeOutSeconds = 2}), -1);
    // Time passes in steps of 500, so 2000 and 2500 are both accepted for a limit of two seconds.
    EXPECT_NEAR(elapsed, 2250, 250);
}

} // namespace
} // namespace Quarx::GUI
