/*
 * Runs the same sequence of calls on an action wrapper for three ways of binding its enabled state
 * to an owner, and expects the same result each time.
 */
#include "datamodel/actions/ActionWrapper.h"
#include "tests/support/EventCounter.h"

#include <gtest/gtest.h>

namespace Quarx::DataModel::Objects {
namespace {

struct SOwner {
    void Run() { ++runs; }
    bool IsOn() const { return on.IsEnabled(); }
    void SetOn(bool enabled) { on.Enable(enabled); }
    Core::IEventProvider& GetChangedEvent() const { return on.GetEnabledChangedEvent(); }

    Core::CEnable on;
    int runs = 0;
};

TEST(ActionWrapper, ReportsEachChangeOnceAndRunsEvenWhileDisabled) {
    // Without a binding the wrapper has to keep the state itself. Without the owner's event it has
    // to report the change itself, and with that event it must not report it twice.
    const TEnabledBinding<SOwner> bindings[] = {
        {},
        {.isEnabled = &SOwner::IsOn, .setEnabled = &SOwner::SetOn},
        {&SOwner::IsOn, &SOwner::GetChangedEvent, &SOwner::SetOn},
    };
    for (const auto& binding : bindings) {
        SOwner owner;
        TActionWrapper<SOwner> action("Run", owner, &SOwner::Run, binding);
        Testing::CEventCounter changes(action.GetEnabledChangedEvent());
        action.SetEnabled(false);
        action.SetEnabled(false);
        action.Execute();
        EXPECT_FALSE(action.IsEnabled());
        EXPECT_EQ(changes.Take(), 1);
        EXPECT_EQ(owner.runs, 1);
    }
}

} // namespace
} // namespace Quarx::DataModel::Objects
