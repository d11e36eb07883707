/*
 * Tests timers and what is built on them: the serializer that runs many entries from one provider
 * timer, the posting of ticks to another thread, the adapter that merges requests, and the batches
 * of commands. Nearly all of it runs on one thread, with providers, invokers and clocks that move
 * only when the test tells them to, so that counts and times can be compared exactly. A wake log
 * between serializer and provider records when the serializer was really woken, which shows that
 * idle ticks are skipped. The test of a window's stack uses a real timer thread.
 */
#include "foundation/system/AsyncCommand.h"
#include "foundation/system/ThreadInvokerSerializer.h"
#include "foundation/system/ThreadedTimer.h"
#include "foundation/system/TimerCommandAdapter.h"
#include "platform/system/Clock.h"
#include "tests/foundation/system/Probe.h"
#include "tests/support/system/ManualThreadInvoker.h"
#include "tests/support/system/ManualTimerProvider.h"
#include "tests/support/system/WakeLog.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <thread>

using namespace Quarx::Core;
using namespace Quarx::System;
using namespace Quarx::Testing;
using testing::ElementsAre;

namespace {

// The fixture's members outlive the locals of a test body, so serializers and timers built there
// can still reach their provider, invoker and probes while they are destroyed.
class Timers : public testing::Test {
protected:
    CManualTimerProvider provider;
    CManualThreadInvoker invoker;
    CProbe first;
    CProbe second;
};

} // namespace

TEST_F(Timers, ASerializerRunsTheRoundedPeriodsAndWakesForTheNextOneDue) {
    CTimerSerializer serializer(&provider);
    serializer.SetTimer(35, &first);
    // Periods are rounded up to tens, 35 to 40 and 51 to 60. The provider has one timer, set to
    // the time until the next entry is due, so the entry of 60 ms does not change it.
    EXPECT_THAT(provider.GetPeriods(), ElementsAre(40));
    serializer.SetTimer(51, &second);
    EXPECT_THAT(provider.GetPeriods(), ElementsAre(40));
    provider.Advance(240);
    EXPECT_EQ(first.runs, 6);
    EXPECT_EQ(second.runs, 4);

    serializer.KillTimer(&first, false);
    // At 240 ms both entries have just run, so the one left is next due at 300 ms, 60 ms away.
    EXPECT_THAT(provider.GetPeriods(), ElementsAre(60));
    serializer.KillTimer(&second, false);
    EXPECT_EQ(provider.GetTimerCount(), 0u);
    serializer.SetTimer(-3, &first);
    // A period below the smallest step, even a negative one, becomes 10 ms.
    EXPECT_THAT(provider.GetPeriods(), ElementsAre(10));
}

namespace {

/// Milliseconds of the monotonic clock since the last `StartTime`.
uint64_t timeOrigin = 0;
// Call it once the manual clock exists: the origin has to come from the same clock that Now reads
// later.
void StartTime() {
    timeOrigin = Quarx::Platform::GetMonotonicTime();
}
int64_t Now() {
    return static_cast<int64_t>((Quarx::Platform::GetMonotonicTime() - timeOrigin) /
                                Quarx::Platform::kNanosecondsPerMillisecond);
}

} // namespace

TEST_F(Timers, ASerializerWakesOnlyForTheTicksAtWhichAnEntryRunsAndRunsThemInOrder) {
    Quarx::Platform::CManualClock clock;
    StartTime();
    CManualTimerProvider timers(&clock);
    CWakeLog log(timers);
    CTimerSerializer serializer(&log);
    // As asked for and as rounded: the base period is 10 ms, and most of its ticks run nothing.
    const std::pair<char, int32_t> entries[] = {{'A', 40}, {'B', 50}, {'C', 40}, {'D', 25}, {'E', 1000}};
    const std::pair<char, int32_t> rounded[] = {{'A', 40}, {'B', 50}, {'C', 40}, {'D', 30}, {'E', 1000}};
    std::vector<std::pair<int64_t, char>> runs;
    // The serializer keeps pointers to the commands, and a map leaves its elements in place as it
    // grows.
    std::map<char, CLambdaCommand> commands;
    for (const auto& [letter, period] : entries) {
        commands.try_emplace(letter, [&runs, letter] { runs.emplace_back(Now(), letter); });
        serializer.SetTimer(period, &commands.at(letter));
    }
    timers.Advance(1200);

    std::vector<std::pair<int64_t, char>> expectedRuns;
    std::vector<int64_t> expectedWakes;
    // The expectation is worked out tick by tick, with the entries in the order they were set. At
    // 120 ms A, C and D run in a single wake; at 10 and 20 ms nothing is due and no wake is
    // expected.
    for (int64_t tick = 10; tick <= 1200; tick += 10) {
        for (const auto& [letter, period] : rounded) {
            if (tick % period == 0)
                expectedRuns.emplace_back(tick, letter);
        }
        if (!expectedRuns.empty() && expectedRuns.back().first == tick)
            expectedWakes.push_back(tick);
    }
    EXPECT_EQ(runs, expectedRuns);
    EXPECT_EQ(log.wakes, expectedWakes);
}

TEST_F(Timers, AGatheringSerializerRunsEntriesOfPeriodsApartInSharedWakesWithinTheirLateness) {
    Quarx::Platform::CManualClock clock;
    CManualTimerProvider timers(&clock);
    CWakeLog log(timers);
    CTimerSerializer serializer(&log);
    serializer.SetGathering(true);
    std::map<int32_t, std::vector<int64_t>> runs;
    std::map<int32_t, CLambdaCommand> commands;
    // The curves' clock, a history strip's, one too short to wait and one whose lateness is bounded.
    for (const int32_t period : {40, 50, 10, 1000})
        commands.try_emplace(period, [&runs, &log, period] { runs[period].push_back(log.Now()); });
    for (auto& [period, command] : commands)
        serializer.SetTimer(period, &command);
    timers.Advance(2000);

    for (const auto& [period, times] : runs) {
        SCOPED_TRACE(period);
        // As often as its period asks, each run at most its lateness after the time that it was due.
        ASSERT_EQ(times.size(), static_cast<size_t>(2000 / period));
        // Half the period, rounded down to tens and capped: 20 ms for both 40 and 50, and 0 for
        // 10, which therefore has to run on time. For 1000 the cap applies if it is below 500.
        const int64_t lateness = std::min<int64_t>(period / 2 / 10 * 10, CTimerSerializer::kMaxLateness);
        for (size_t index = 0; index < times.size(); ++index) {
            // Due times are multiples of the period, not counted from the last run, so lateness
            // must not add up: the second run of the 40 ms entry is due at 80 ms however late the
            // first one was.
            const int64_t due = period * static_cast<int64_t>(index + 1);
            EXPECT_GE(times[index], due);
            EXPECT_LE(times[index], due + lateness);
        }
    }
    // The entry of 10 ms keeps a wake every 10 ms; without it, 40 and 50 ms share 5 wakes in 200 ms where they took 8.
    EXPECT_EQ(log.wakes.size(), 200u);
    serializer.KillTimer(&commands.at(10), false);
    serializer.KillTimer(&commands.at(1000), false);
    runs.clear();
    log.wakes.clear();
    timers.Advance(2000);
    EXPECT_EQ(runs[40].size(), 50u);
    EXPECT_EQ(runs[50].size(), 40u);
    EXPECT_EQ(log.wakes.size(), 50u);
    for (size_t index = 1; index < log.wakes.size(); ++index)
        EXPECT_GE(log.wakes[index] - log.wakes[index - 1], 20);

    // Without gathering each due time has its wake again.
    serializer.SetGathering(false);
    log.wakes.clear();
    timers.Advance(2000);
    // In 200 ms the two entries have 8 separate due times, 40, 50, 80, 100, 120, 150, 160 and 200
    // ms, which makes 80 in 2000 ms.
    EXPECT_EQ(log.wakes.size(), 80u);
}

TEST_F(Timers, AnEntryOfAFlagSleepsWhileItIsDownAndWakesTheSerializerOnlyOnceRaised) {
    Quarx::Platform::CManualClock clock;
    CManualTimerProvider timers(&clock);
    CWakeLog log(timers);
    CTimerSerializer serializer(&log);
    std::atomic<bool> raised = false;
    int flagRuns = 0;
    CLambdaCommand lookAtFlag([&] {
        raised = false;
        ++flagRuns;
    });
    serializer.SetFlagTimer(40, &lookAtFlag, raised);
    serializer.SetTimer(40, &first);
    timers.Advance(200);
    EXPECT_EQ(first.runs, 5);
    EXPECT_EQ(flagRuns, 0);
    EXPECT_EQ(log.wakes.size(), 5u);

    // Alone and down, it wakes nothing; raised, it runs at its next tick, once.
    serializer.KillTimer(&first, false);
    log.wakes.clear();
    timers.Advance(400);
    EXPECT_THAT(log.wakes, ElementsAre());
    raised = true;
    // With its sole entry asleep the serializer is not woken by time, so whoever raises the flag
    // has to tell it, and only after raising it. The command lowers the flag again, hence a single
    // run.
    serializer.WakeForFlags();
    timers.Advance(40);
    EXPECT_EQ(flagRuns, 1);
    timers.Advance(400);
    EXPECT_EQ(flagRuns, 1);
    EXPECT_EQ(log.wakes.size(), 1u);

    // A plain entry set while it sleeps wakes the serializer again.
    serializer.SetTimer(50, &second);
    timers.Advance(100);
    EXPECT_EQ(second.runs, 2);
}

TEST_F(Timers, ATimerSetBetweenWakesKeepsToTheTicksOfTheBasePeriod) {
    Quarx::Platform::CManualClock clock;
    StartTime();
    CManualTimerProvider timers(&clock);
    CTimerSerializer serializer(&timers);
    std::vector<std::pair<int64_t, char>> runs;
    CLambdaCommand slow([&] { runs.emplace_back(Now(), 'S'); });
    CLambdaCommand fast([&] { runs.emplace_back(Now(), 'F'); });
    serializer.SetTimer(100, &slow);
    serializer.SetTimer(30, &fast);
    // Set 25 and 28 ms after the last wake, between the ticks of 10 ms at 140 and 150 ms: each runs at its second
    // tick, and the entries that were due keep their own.
    timers.Advance(145);
    serializer.SetTimer(20, &first);
    timers.Advance(3);
    serializer.SetTimer(20, &second);
    EXPECT_EQ(first.runs + second.runs, 0);
    timers.Advance(12);
    // Both run at 160 ms, 15 and 12 ms after they were set, because the tick at 150 ms already
    // counts as their first. `load` is needed since an atomic cannot be copied into a pair.
    EXPECT_EQ(std::pair(first.runs.load(), second.runs.load()), std::pair(1, 1));
    timers.Advance(40);
    EXPECT_EQ(std::pair(first.runs.load(), second.runs.load()), std::pair(3, 3));
    const std::vector<std::pair<int64_t, char>> expected = {{30, 'F'},  {60, 'F'},  {90, 'F'},  {100, 'S'},
                                                            {120, 'F'}, {150, 'F'}, {180, 'F'}, {200, 'S'}};
    EXPECT_EQ(runs, expected);
}

TEST_F(Timers, ASerializerSleepsThroughTheWakeOfATimerKilledBeforeIt) {
    Quarx::Platform::CManualClock clock;
    CManualTimerProvider timers(&clock);
    CWakeLog log(timers);
    CTimerSerializer serializer(&log);
    CProbe third;
    serializer.SetTimer(20, &first);
    serializer.SetTimer(30, &second);
    serializer.SetTimer(40, &third);
    timers.Advance(10);
    // The base period stays 10 ms; nothing would run at 20 ms.
    serializer.KillTimer(&first, false);
    timers.Advance(50);
    EXPECT_EQ(std::tuple(first.runs.load(), second.runs.load(), third.runs.load()), std::tuple(0, 2, 1));
    // The 30 ms entry runs at 30 and 60 ms and the 40 ms entry at 40 ms; the ticks at 20 and 50 ms
    // pass without a wake.
    EXPECT_EQ(log.wakes, (std::vector<int64_t>{30, 40, 60}));
}

TEST_F(Timers, ADisabledSerializerComesBackOnANewProviderInPhase) {
    CTimerSerializer serializer(&provider);
    serializer.SetTimer(10, &first);
    serializer.SetTimer(30, &second);
    provider.Advance(20);
    serializer.Enable(false);
    EXPECT_EQ(provider.GetTimerCount(), 0u);

    CManualTimerProvider other;
    serializer.SetTimerProvider(&other);
    // The 30 ms entry had 10 ms left when the serializer was disabled. The reset makes it count
    // from the start again, so 20 ms on the new provider do not reach it, while the 10 ms entry
    // adds two runs.
    serializer.ResetCounters();
    other.Advance(20);
    EXPECT_EQ(first.runs, 4);
    EXPECT_EQ(second.runs, 0);
}

TEST_F(Timers, DeletingACommandDuringATickRemovesAllItsEntries) {
    CTimerSerializer serializer(&provider);
    ICommand* victim = new CProbe;
    // The killer is visited first and deletes a command with two entries still ahead in the same
    // tick; a visit to either would run a deleted object. On the second tick the exchange passes
    // null, which must leave the other entries alone.
    CLambdaCommand killer([&] { serializer.KillTimer(std::exchange(victim, nullptr), true); });
    for (ICommand* command : std::initializer_list<ICommand*>{&killer, victim, victim, &first, &first})
        serializer.SetTimer(10, command);
    provider.Tick();
    EXPECT_EQ(first.runs, 2);

    // Without deletion a kill removes one entry, so the probe's other one still runs and the count
    // rises by one.
    serializer.KillTimer(&first, false);
    provider.Tick();
    EXPECT_EQ(first.runs, 3);
}

TEST_F(Timers, ATickVisitsEveryEntryOnceInOrderWhileCommandsChangeTheEntries) {
    // Each command writes its letter; the second one's first run changes the entries, given as letters: "-A" kills
    // A's first entry, "+D" sets a timer for D.
    const struct {
        const char* entries;
        std::vector<std::string> change;
        const char* firstTick;
        const char* secondTick;
    } cases[] = {
        {"ABC", {"-B"}, "ABC", "AC"},                        // kills itself
        {"ABC", {"-A"}, "ABC", "BC"},                        // one that ran
        {"ABC", {"-C"}, "AB", "AB"},                         // one still to run
        {"ABCC", {"-C"}, "ABC", "ABC"},                      // the first of two
        {"ABC", {"-A", "+A"}, "ABCA", "BCA"},                // moves one that ran to the end
        {"ABC", {"+D", "+E", "+A", "-C"}, "ABDEA", "ABDEA"}, // grows the entries
        {"ABC", {"-A", "-B", "-C"}, "AB", ""},               // leaves none
    };
    // An entry added during a tick is still visited in that tick. In the fifth case A has run when
    // B moves it to the end, so the first tick gives ABCA and the second BCA. In the sixth A gets
    // a second entry while C goes before its turn, so both ticks give ABDEA.
    for (const auto& [entries, change, firstTick, secondTick] : cases) {
        CManualTimerProvider timers;
        CTimerSerializer serializer(&timers);
        std::string order;
        std::map<char, CLambdaCommand> commands;
        bool changed = false;
        // Commands for all five letters exist beforehand, so that a change can set D or E, which
        // no case starts with.
        for (const char letter : std::string("ABCDE"))
            commands.try_emplace(letter, [&, letter] {
                order += letter;
                // The second letter is B in each case. The exchange is reached only for that
                // letter, so another command's run does not use up the one change.
                if (letter != entries[1] || std::exchange(changed, true))
                    return;
                for (const std::string& step : change) {
                    if (step[0] == '-')
                        serializer.KillTimer(&commands.at(step[1]), false);
                    else
                        serializer.SetTimer(10, &commands.at(step[1]));
                }
            });
        for (const char letter : std::string(entries))
            serializer.SetTimer(10, &commands.at(letter));
        timers.Tick();
        EXPECT_EQ(order, firstTick) << entries << " " << change.front();
        order.clear();
        timers.Tick();
        EXPECT_EQ(order, secondTick) << entries << " " << change.front();
    }
}

TEST_F(Timers, ABlockedThreadIsSentOneTickInSeventeen) {
    CTimerWithThreadSynchronization timer(&provider, &invoker);
    timer.SetTimer(1, &first);
    // While nothing is pumped, ticks 1, 18, 35 and 52 are posted and the others dropped: 17 ticks
    // post 1, 18 post 2 and 52 post 4. A pump starts the count anew, so the single tick at the end
    // is posted at once. Together that makes 8 runs.
    for (const auto& [ticks, posted] : {std::pair{17, 1}, {18, 2}, {52, 4}, {1, 1}}) {
        provider.Advance(ticks);
        EXPECT_EQ(invoker.Pump(), posted) << ticks;
    }
    EXPECT_EQ(first.runs, 8);
}

TEST_F(Timers, WhatIsPostedForSomethingGoneDoesNothing) {
    {
        CTimerWithThreadSynchronization timer(&provider, &invoker);
        timer.SetTimer(1, &first);
        timer.SetTimer(1, &second);
        provider.Tick();
        timer.KillTimer(&first, false);
        TAsyncCommand<CProbe> async(&second, &CProbe::Execute, &invoker);
        async.Execute();
        EXPECT_EQ(second.runs, 0);
        invoker.Pump();
        provider.Tick();
        async.Execute();
    }
    // The timer and the asynchronous command are gone, but what each of them posted last is still
    // in the queue. Both posts are taken out and counted, yet neither reaches the probe, which
    // stays at its 2 earlier runs.
    EXPECT_EQ(invoker.Pump(), 2);
    EXPECT_EQ(first.runs, 0);
    EXPECT_EQ(second.runs, 2);
}

TEST_F(Timers, AnAdapterMergesRequestsAndKeepsThemThroughAPause) {
    {
        CTimerCommandAdapter adapter(&provider, &first, false);
        adapter.Execute();
        adapter.Execute();
        provider.Advance(150);
        EXPECT_EQ(first.runs, 1);

        adapter.SetRefreshTime(20);
        adapter.Pause(true);
        adapter.Execute();
        provider.Advance(20);
        EXPECT_EQ(first.runs, 1);
        // The request made during the pause was kept, so the command runs after one refresh time
        // without being asked again.
        adapter.Pause(false);
        provider.Advance(20);
        EXPECT_EQ(first.runs, 2);
    }
    EXPECT_EQ(provider.GetTimerCount(), 0u);
}

TEST_F(Timers, ABatchTakesInLatecomersAndEndsAtAStop) {
    std::string order;
    int deletions = 0;
    CThreadInvokerSerializer batches(nullptr, &provider, 50);
    CLambdaCommand stop([&] {
        order += 'S';
        batches.Stop();
    });
    CLambdaCommand postMore([&] {
        order += 'P';
        batches.Invoke(&stop, false);
        batches.Invoke(new CProbe(&deletions), true);
    });
    batches.Invoke(&postMore, false);
    batches.Start();
    batches.SetRefreshTime(20);
    provider.Advance(20);
    // The commands posted by the first one join the batch that is already running, so S runs in
    // the same tick. Its Stop ends the batch at once and leaves the probe queued, neither run nor
    // deleted.
    EXPECT_EQ(order, "PS");
    EXPECT_EQ(deletions, 0);

    batches.Clear();
    // With the batches stopped nothing would run the command, so the call has to return false
    // instead of waiting, and still delete what it was given. With the probe removed by Clear that
    // makes two deletions.
    EXPECT_FALSE(batches.InvokeAndWait(new CProbe(&deletions), true));
    EXPECT_EQ(deletions, 2);
}

TEST_F(Timers, AWindowsStackDeliversTicksAndBatchesOnItsThread) {
    CThreadedTimer clock(&invoker, false);
    CTimerSerializer serializer(&clock);
    CThreadInvokerSerializer batches(&invoker, &serializer, 20);
    int ticks = 0;
    bool batchRan = false;
    // Only ticks on the invoker's thread add to the count, so delivery on the timer's own thread
    // would keep PumpUntil from reaching its three.
    CLambdaCommand tick([&] { ticks += invoker.IsInvokerThread(); });
    CLambdaCommand batched([&] { batchRan = batches.IsInvokerThread(); });
    serializer.SetTimer(10, &tick);
    batches.Start();
    const std::jthread sender([&] { batches.Invoke(&batched, false); });

    clock.Enable(true);
    invoker.PumpUntil([&] { return ticks >= 3 && batchRan; });
    clock.Enable(false);
    // The first pump takes out what was posted before the clock was disabled; the second has to
    // find nothing, as no tick may be posted afterwards.
    invoker.Pump();
    EXPECT_EQ(invoker.Pump(), 0);
}

TEST(PreciseCPUWatch, MeasuresFromStartToStop) {
    Quarx::Platform::CManualClock clock;
    CPreciseCPUWatch watch;
    watch.Start();
    clock.Advance(1.5);
    EXPECT_DOUBLE_EQ(watch.GetElapsedMilliseconds(), 1.5);
    watch.Stop();
    clock.Advance(5);
    // The 5 ms after Stop do not count, so the watch still holds the 1.5 ms it measured while
    // running.
    EXPECT_DOUBLE_EQ(watch.GetElapsedSeconds(), 0.0015);
    watch.Reset();
    EXPECT_EQ(watch.GetElapsedNanoseconds(), 0u);
}
