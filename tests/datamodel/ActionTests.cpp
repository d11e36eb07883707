/*
 * Tests when an action runs, what it reports about running and being enabled, and who owns it.
 * Lambdas and a logging action record the calls, while event counters check that listeners hear of
 * real changes only.
 */
#include "datamodel/actions/CustomAction.h"
#include "datamodel/controls/ActionControl.h"
#include "tests/datamodel/Fixtures.h"

namespace Quarx::Testing {
namespace {

TEST(Action, ANestedRunCountsOnce) {
    int runs = 0;
    CAction action("Twice", [&] {
        // The command starts its own action again once. Both runs happen, but the running state
        // goes on and off a single time, for the outer run.
        if (++runs == 1)
            action.Execute();
    });
    std::vector<bool> running;
    const Core::CConnection listener(action.GetRunningChangedEvent(), [&] { running.push_back(action.IsRunning()); });
    action.Execute();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(running, (std::vector{true, false}));
}

TEST(Action, DoesNothingWhileDisabledOrDisconnected) {
    CAction action("Never", [] { ADD_FAILURE(); });
    CEventCounter running(action.GetRunningChangedEvent());
    action.Enable(false);
    action.Execute();
    // Enabled again first, so that the disconnection alone has to stop the second run.
    action.Enable(true);
    action.Disconnect();
    action.Execute();
    EXPECT_EQ(running.Take(), 0);
}

TEST(Action, MayBeDestroyedByItsCommand) {
    std::unique_ptr<CAction> action;
    // The command deletes the action while Execute is still on the stack, so Execute must not
    // touch the action after the command returns.
    Core::CLambdaCommand destroy([&] { action.reset(); });
    action = std::make_unique<CAction>(&destroy, false);
    action->Execute();
    EXPECT_FALSE(action);
}

TEST(CustomActionWrapper, RunsReleasesAndOwnsItsAction) {
    struct CLoggingAction : AppEngine::ICustomAction {
        explicit CLoggingAction(std::string& log) : log(log) {}
        ~CLoggingAction() override { log += "destroyed"; }
        Core::IMessageLog* SetContext(Core::IMessageLog*) override { return nullptr; }
        bool Resolve(AppEngine::IAppModelConnect&) override { return true; }
        void Release() override { log += "released "; }
        void Execute() override { log += "run "; }
        std::string& log;
    };
    // Declared outside the wrapper's scope because the action's destructor still writes to it. The
    // log shows that Disconnect releases the action but leaves it runnable, and that the wrapper
    // deletes it.
    std::string log;
    {
        AppEngine::CCustomActionWrapper wrapper(new CLoggingAction(log));
        wrapper.Disconnect();
        wrapper.Execute();
    }
    EXPECT_EQ(log, "released run destroyed");
}

TEST(ActionControl, ShowsTheEnabledStateOfTheConnectedAction) {
    CAction first, second, disabled;
    disabled.Enable(false);
    Controls::CActionControl control(&first);
    CEventCounter enabledChanges(control.GetEnabledChangedEvent()), actionChanges(control.GetActionChangedEvent());

    control.Connect(&second);
    // The control has moved on to the second action, so a change of the first must not reach it.
    // Both were enabled at the switch, which therefore gave no enabled event either.
    first.Enable(false);
    EXPECT_EQ(enabledChanges.Take(), 0);
    control.Connect(&disabled);
    EXPECT_FALSE(control.IsEnabled());
    disabled.Enable(true);
    EXPECT_EQ(enabledChanges.Take(), 2);
    EXPECT_EQ(actionChanges.Take(), 2);
}

} // namespace
} // namespace Quarx::Testing
