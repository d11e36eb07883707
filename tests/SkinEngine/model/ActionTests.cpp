/*
 * Tests how the actions of a skin model are created, resolved, run and released, and how triggers,
 * timers and pauses decide when they run. Most tests load a small model in which the action
 * "count" adds 1 to the parameter "runs", so the number of runs can be read as a value. The tests
 * move time with `timers.Advance` and carry out queued runs with `invoker.Pump`, which makes the
 * order of events exact even for asynchronous triggers.
 */
#include "foundation/runtime/AppModelConnect.h"
#include "tests/SkinEngine/model/TestModel.h"
#include "tests/support/main/TestFiles.h"
#include "tests/support/system/RecordingOpener.h"

#include <atomic>
#include <filesystem>
#include <thread>

namespace Quarx::Testing {
namespace {

using namespace AppEngine;
using namespace DataModel;

// Counts the actions that exist and those that hold a target. Both must be back at 0 once the
// model is cleared; anything else is a leak or a pointer kept too long.
struct SCensus {
    int alive = 0;
    int resolved = 0;
};

/// Adds 1 to the parameter that "target" names.
class CIncrement final : public ICustomAction {
public:
    CIncrement(const char* id, SCensus& census) : m_id(id), m_census(census) { ++m_census.alive; }
    ~CIncrement() override { --m_census.alive; }

    // Hands back the log set before, so that the caller can restore it.
    Core::IMessageLog* SetContext(Core::IMessageLog* log) override { return std::exchange(m_log, log); }

    bool Resolve(IAppModelConnect& model) override {
        m_target = Runtime::QueryInterface<ICaptureParam>(model.FindObject(m_id));
        if (!m_target)
            ReportUnknownIdentifier(m_log, m_id);
        // Adds 1 only for a target that was found, which keeps the count in step with `Release`.
        m_census.resolved += m_target != nullptr;
        return m_target != nullptr;
    }

    // The exchange makes a repeated call harmless: the second one finds null and subtracts 0.
    void Release() override { m_census.resolved -= std::exchange(m_target, nullptr) != nullptr; }

    void Execute() override {
        if (m_target)
            m_target->SetValue(m_target->GetValue() + 1);
    }

private:
    Core::CCharString m_id;
    SCensus& m_census;
    Core::IMessageLog* m_log = nullptr;
    ICaptureParam* m_target = nullptr;
};

struct CIncrementFactory : ICustomActionFactory {
    Core::IMessageLog* SetContext(Core::IMessageLog*) override { return nullptr; }

    // The new action goes to the caller, which has to delete it; `census.alive` shows whether that
    // happens.
    ICustomAction* Create(const Containers::IConstNamedAttributes& attributes) const override {
        return new CIncrement(attributes.GetValue("target"), census);
    }

    // Mutable because `Create` is const while the actions it makes write their counts here.
    mutable SCensus census;
};

// Counts the levels instead of keeping a flag, so a test sees a capture that was released twice or
// not at all. The count is atomic, since a trigger may fire on another thread.
struct CNestedCapture : Core::CCapture {
    bool IsCaptured() const override { return levels > 0; }
    void Capture() override { ++levels; }
    void Release() override { --levels; }

    std::atomic<int> levels = 0;
};

// A base class that stands before `CTestModel`, so it is built earlier and destroyed later than
// the model, which keeps pointers to both members.
struct CActionSurroundings {
    CIncrementFactory increments;
    CNestedCapture gesture;
};

struct Actions : testing::Test, CActionSurroundings, CTestModel {
    Actions() {
        factory.RegisterCustomActionFactory("Increment", &increments, false);
        factory.SetSkinUICapture(&gesture);
    }

    /// With the action "count", which counts its runs in "runs", and the parameter "a".
    bool LoadWithCounter(const std::string& elements) {
        return Load(elements + R"(<ACTION id="count" type="Increment" target="runs"/>
                                  <PARAM id="runs" max="9999"/> <PARAM id="a" max="9999"/>)",
                    true);
    }

    void Run(const char* id) const { Get<Objects::IConstAction>(id).Execute(); }
};

const std::string kAsyncTrigger = R"(<ACTION_TRIGGER event_id="a.value_changed" action_id="count" async="true"/>)";

TEST_F(Actions, ACustomActionMarksResolvesRunsAndIsReleased) {
    ASSERT_TRUE(LoadWithCounter(R"(<EXPOSED_OBJECTS object_ids="count.enabled"/>
                                   <ACTION id="unused" type="Increment" target="runs"/>)"));
    // The file describes two actions, but nothing refers to "unused", so only "count" is made.
    EXPECT_EQ(increments.census.alive, 1);
    Run("count");
    Param("count.enabled").SetValue(0);
    Run("count");
    // The second run came while the action was disabled and left no trace.
    EXPECT_EQ(Value("runs"), 1);

    // Disconnecting takes away the targets but leaves the action alive; only `Clear` destroys it.
    model.DisconnectAll();
    EXPECT_EQ(increments.census.resolved, 0);
    model.Clear();
    EXPECT_EQ(increments.census.alive, 0);
}

TEST_F(Actions, ARefusedCustomActionFailsAndIsNeverResolved) {
    EXPECT_FALSE(LoadWithCounter(R"(<ACTION type="Increment" target="runs"/>
                                    <ACTION id="count" type="Increment" target="no" exposed="true"/>)"));
    // Three separate faults in one file: an action without an id; the "count" appended by
    // `LoadWithCounter`, whose id the second action already has; and that second action's target,
    // which does not exist.
    EXPECT_EQ(Errors(), (Texts{"Cannot create action of type Increment: id field is empty.", IdentifierTaken("count"),
                               "no: Unknown identifier (object does not exist).", kParsingFailed}));
    EXPECT_EQ(increments.census.resolved, 0);
    model.Clear();
    EXPECT_EQ(increments.census.alive, 0);
}

TEST_F(Actions, ACustomActionLetsGoOfARemovedItem) {
    ASSERT_TRUE(Load(R"(<COLLECTION id="c" count="1"><PARAM id="$item_id$.p" max="9"/></COLLECTION>
                        <ACTION id="more" type="Increment" target="c[0].p"/>)"));
    EXPECT_EQ(increments.census.resolved, 1);
    // Removing the item destroys the parameter that the action points to, so the action has to
    // release it at once.
    Param("c.count").SetValue(0);
    EXPECT_EQ(increments.census.resolved, 0);
}

TEST_F(Actions, ATimerRunsTheActionWhileTheConditionHolds) {
    ASSERT_TRUE(LoadWithCounter(R"(<TIMER id="t" refresh_time_ms="100"/>
        <EXPOSED_OBJECTS object_ids="t.enabled;t.refresh_time_ms"/>
        <ACTION_TRIGGER event_ids="t.elapsed;a.value_changed" event_id="no" action_id="count"
                        condition_formula="runs != a"/>)"));
    // Both values are 0, so the condition "runs != a" fails on each of the two ticks.
    timers.Advance(200);
    EXPECT_EQ(Value("runs"), 0);
    // The change itself triggers the first run, and two ticks bring the count to 3. Of the nine
    // ticks that follow, one more run reaches 4, where the condition stops the rest.
    Param("a").SetValue(4);
    timers.Advance(200);
    EXPECT_EQ(Value("runs"), 3);
    timers.Advance(900);
    EXPECT_EQ(Value("runs"), 4);

    Param("t.refresh_time_ms").SetValue(30);
    // The new period replaces the old timer; no second one is left running beside it.
    EXPECT_EQ(timers.GetPeriods(), std::vector{30});
    Param("t.enabled").SetValue(0);
    EXPECT_EQ(timers.GetTimerCount(), 0u);
}

// A trigger's list may name one event thousands of times: the action runs as often, through one listener.
TEST_F(Actions, ATriggerRunsForEachTimeItsListNamesTheEventThroughOneListener) {
    constexpr int kTimes = 2000;
    CListenerCountingEvent event;
    model.AddEventProvider("e", &event, nullptr, false);
    std::string events = "a.value_changed";
    for (int index = 0; index < kTimes; ++index)
        events += ";e";
    ASSERT_TRUE(LoadWithCounter(R"(<ACTION_TRIGGER event_ids=")" + events + R"(;a.value_changed" action_id="count"/>)"))
        << testing::PrintToString(Errors());
    EXPECT_EQ(event.added, 1u);
    event.Notify();
    // The list names "e" 2000 times, so one notification makes 2000 runs.
    EXPECT_EQ(Value("runs"), kTimes);
    Param("a").SetValue(1);
    // "a.value_changed" stands at both ends of the list, which adds 2.
    EXPECT_EQ(Value("runs"), kTimes + 2);
    // Each of those triggers ran once at the end of a pause that the event fell in.
    model.Enable(false);
    event.Notify();
    event.Notify();
    model.Enable(true);
    // Two notifications during the pause count as one on resuming: 2002 + 2000 = 4002.
    EXPECT_EQ(Value("runs"), 2 * kTimes + 2);
}

TEST_F(Actions, LinksAndTriggersHoldWhileTheModelIsOff) {
    ASSERT_TRUE(LoadWithCounter(R"(<ACTION_TRIGGER event_id="a.value_changed" action_id="count"/>
                                   <PARAM id="b" max="9"/> <PARAM_LINK from="a" to="b"/>)"));
    model.Enable(false);
    for (const double value : {1, 2, 3})
        Param("a").SetValue(value);
    EXPECT_EQ(Value("b") + Value("runs"), 0);
    model.Enable(true);
    // Only the latest of the three values crosses the link, and the three changes make a single
    // run.
    EXPECT_EQ(Value("b"), 3);
    EXPECT_EQ(Value("runs"), 1);
}

TEST_F(Actions, AnAsyncRunWaitsForTheInvokerAndKeepsTheGestureOpenUntilThen) {
    ASSERT_TRUE(LoadWithCounter(R"(<TIMER id="t" refresh_time_ms="10"/>
        <ACTION_TRIGGER event_id="t.elapsed" action_id="count" async="true" condition_formula="a"/>)"));
    // Level 1 is the test's own capture. Each of the two ticks queues a run that adds a level, and
    // the release below leaves the 2 that the queued runs hold.
    gesture.Capture();
    timers.Advance(20);
    gesture.Release();
    // The condition was false when the runs were queued and is true when they are carried out.
    // Both run, so it is evaluated at the later moment.
    Param("a").SetValue(1);
    EXPECT_EQ(Value("runs"), 0);
    EXPECT_EQ(gesture.levels, 2);
    invoker.Pump();
    EXPECT_EQ(Value("runs"), 2);
    EXPECT_EQ(gesture.levels, 0);
}

TEST_F(Actions, AQueuedRunGivesItsGestureBackOnceWhenPausedOrDestroyed) {
    ASSERT_TRUE(LoadWithCounter(kAsyncTrigger));
    gesture.Capture();
    Param("a").SetValue(1);
    // Pausing drops the queued run and gives back its level, leaving the test's own one.
    model.Enable(false);
    invoker.Pump();
    EXPECT_EQ(gesture.levels, 1);
    EXPECT_EQ(Value("runs"), 0);

    model.Enable(true);
    // The run missed in the pause is queued again on resuming and holds the gesture once more.
    EXPECT_EQ(gesture.levels, 2);
    model.Clear();
    // The call is still in the queue after `Clear` and is carried out without its trigger. The
    // level is 1 afterwards, so the capture was given back once and not twice.
    EXPECT_EQ(invoker.Pump(), 1);
    EXPECT_EQ(gesture.levels, 1);
}

TEST_F(Actions, AnAsyncTriggerMayFireOnAnotherThreadWhileTheModelIsSwitched) {
    ASSERT_TRUE(LoadWithCounter(kAsyncTrigger));
    gesture.Capture();
    std::atomic<bool> finished = false;
    // The parameter is looked up here, before the thread starts, so the writer never searches the
    // model while it is being switched.
    std::thread writer([&a = Param("a"), &finished] {
        for (int value = 1; value <= 500; ++value)
            a.SetValue(value);
        finished = true;
    });
    while (!finished) {
        model.Enable(!model.IsEnabled());
        invoker.Pump();
    }
    writer.join();
    // Ends with the model on and the queue emptied, so that every capture is given back whatever
    // state the loop stopped in.
    model.Enable(true);
    invoker.Pump();
    // How many runs come together depends on the timing, so only the lower bound is certain.
    EXPECT_GE(Value("runs"), 1);
    EXPECT_EQ(gesture.levels, 1);
}

TEST_F(Actions, ScriptsRunAsActionsAndFromTriggers) {
    ASSERT_TRUE(Load(R"(<PARAM id="a" max="9"/> <PARAM id="b" max="99"/>
        <ACTION id="set" type="Script" script="a = 4;" requires="a" exposed="true"/>
        <ACTION_TRIGGER event_id="a.value_changed" script="b = a * 2;" requires="b" action_id="ignored"/>)",
                     true))
        << testing::PrintToString(Errors());
    Run("set");
    // The first script sets "a" to 4, whose change fires the trigger's script: 4 * 2 = 8. The
    // trigger's `action_id` names no action and does not matter beside a script.
    EXPECT_EQ(Value("b"), 8);
}

TEST_F(Actions, OpenUrlHandsItsTextToTheOpenerAsOneArgument) {
    CRecordingOpener opener;
    ASSERT_TRUE(Load(R"(<STRING id="url"/> <EXPOSED_OBJECTS object_ids="named;literal"/>
        <FUNCTION_INVOKE_ACTION id="named" function="OpenUrl" arg_url="url"/>
        <FUNCTION_INVOKE_ACTION id="literal" function="OpenUrl" arg_url="'https://example.org/a b'"/>)",
                     true));
    const Testing::CTemporaryFolder folder;
    // A real file whose name holds quotes, spaces and a semicolon. A shell would split it and run
    // "touch x"; passed as one argument it stays whole.
    const std::string hostile = folder.Write(R"(a"; touch x; ".txt)", "text");
    String("url").SetValue(hostile.c_str());
    Run("named");
    Run("literal");
    String("url").SetValue("--help");
    Run("named");

    ASSERT_EQ(opener.launches.size(), 2u) << "no file is named --help";
    // The first entry is the program started, so the comparison begins after it.
    EXPECT_EQ(Texts(opener.launches[0].begin() + 1, opener.launches[0].end()), (Texts{"viewer", hostile}));
    EXPECT_EQ(opener.launches[1].back(), "https://example.org/a b");
    // The file that a shell would have made by running part of the name.
    EXPECT_FALSE(std::filesystem::exists("x"));
}

} // namespace
} // namespace Quarx::Testing
