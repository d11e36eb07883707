// Processing beside the other threads: a lock held elsewhere, the idle step, the sweep and an editor's thread.
#include "tests/plugin/CoreTest.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace Quarx::Audio::Plugin {
namespace {

using testing::Each;
using Processing = CCoreTest;

// Milliseconds for Advance: one such step is enough for the idle step to run on an instance that
// has rendered nothing.
constexpr int kStep = 50;

/// Runs the function while another thread holds the lock.
void WhileHeldElsewhere(Core::ILock& lock, auto function) {
    // The first latch keeps the function from starting before the lock is taken, the second keeps
    // the lock until the function has returned. A function that waits for this lock therefore
    // hangs the test instead of passing late.
    std::latch held(1);
    std::latch done(1);
    // Declared after the latches, so it is joined before they are destroyed, and the lock is free
    // again when the helper returns.
    const std::jthread holder([&] {
        const Core::CAutoLock holding(lock);
        held.count_down();
        done.wait();
    });
    held.wait();
    function();
    done.count_down();
}

TEST_F(Processing, ABlockWaitsForNoReaderAndCatchesUpAfterwards) {
    CTestInstance instance;
    SetObjects(instance, 1);
    // The block must return although it cannot put its outputs out; they still read 0 afterwards.
    WhileHeldElsewhere(instance.Core().GetOutputLock(), [&] { instance.Render(1, 1); });
    EXPECT_THAT(ReadOutputObjects(instance), Each(0));
    // A single frame is enough here: the missed output is made up for at the next block, not a
    // whole period later.
    instance.Render(1, 1, 1);
    EXPECT_THAT(ReadOutputObjects(instance), Each(1));

    SetObjects(instance, 2);
    instance.Param(kMode).SetValue(2);
    // The curve's connection is itself the lock. The cast to a reference throws if that ever stops
    // being true, so the test cannot pass with the wrong lock.
    auto& inputLock = dynamic_cast<Core::ILock&>(instance.Connections().GetInputCurves()->GetAt(0));
    WhileHeldElsewhere(inputLock, [&] { instance.Render(1, 1); });
    // Only the locked object is put off: the mode set at the same time gets through in the same
    // block, while the curve stays at 1 until the next one.
    EXPECT_EQ(instance.Seen().params[kMode], 2);
    EXPECT_EQ(instance.Seen().curve, 1);
    instance.Render(1, 1);
    EXPECT_EQ(instance.Seen().curve, 2);
}

TEST_F(Processing, TheIdleStepStandsInOnlyWhileTheHostRendersNothing) {
    for (const bool hasOwnSync : {false, true}) {
        CTestInstance instance(MakeTestDescriptor({.hasOwnSync = hasOwnSync}));
        SetObjects(instance, 1);
        instance.Timers().Advance(kStep);
        EXPECT_THAT(ReadOutputObjects(instance), Each(1));

        instance.Render(1, 1);
        SetObjects(instance, 2);
        // The idle step counts time from the last block: after 4 * 50 = 200 ms it still holds
        // back, after 300 ms it has taken over.
        instance.Timers().Advance(4 * kStep);
        EXPECT_THAT(ReadOutputObjects(instance), Each(1)) << "the pause between two long blocks";
        instance.Timers().Advance(2 * kStep);
        EXPECT_THAT(ReadOutputObjects(instance), Each(2));

        instance.Render(1, 1);
        // Stop ends that waiting time at once, so one step of 50 ms is enough where 200 ms were
        // too few before.
        instance.Plugin().GetAudioProcessor().Stop();
        SetObjects(instance, 3);
        instance.Timers().Advance(kStep);
        EXPECT_THAT(ReadOutputObjects(instance), Each(3));
    }
}

TEST_F(Processing, WhileBlocksComeTheIdleStepLooksEvery100MillisecondsAndStillSeesTheirEnd) {
    constexpr int kBlockMilliseconds = 10;
    constexpr int kPlayedMilliseconds = 2000;
    CTestInstance instance(MakeTestDescriptor({.hasObjects = false, .hasOwnSync = true}));
    for (int played = 0; played < kPlayedMilliseconds; played += kBlockMilliseconds) {
        // Each block lasts as long as the clock is then advanced, 10 ms, so the blocks come in
        // real time by the timers' clock.
        instance.Render(1, 1, static_cast<int>(CTestInstance::kSampleRate) * kBlockMilliseconds / 1000);
        instance.Timers().Advance(kBlockMilliseconds);
    }
    // 2000 / 100 + 1 = 21 runs at most; a run every 50 ms would make about 40.
    EXPECT_LE(instance.Timers().GetRunCount(), kPlayedMilliseconds / 100 + 1);

    const int updates = instance.Seen().updates;
    instance.Timers().Advance(4 * kStep);
    EXPECT_EQ(instance.Seen().updates, updates) << "the pause between two long blocks";
    instance.Timers().Advance(2 * kStep);
    EXPECT_GT(instance.Seen().updates, updates);
}

/// Switches of context of every thread of the process but the caller: each is a wake-up.
int64_t CountOtherThreadsSwitches() {
    // The entries of the task directory are named after thread ids, so the caller's own entry is
    // found by comparing names.
    const std::string caller = std::to_string(gettid());
    int64_t switches = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == caller)
            continue;
        // A thread may end between the listing and this line; its file then fails to open, the
        // loop reads no line and the thread adds nothing.
        std::ifstream status(task.path() / "status");
        // The text searched for is the common end of two names, the voluntary and the nonvoluntary
        // switches, so both are added up.
        for (std::string line; std::getline(status, line);)
            if (line.find("ctxt_switches:") != std::string::npos)
                switches += std::stoll(line.substr(line.find(':') + 1));
    }
    return switches;
}

/// On its own thread, the periodic work leaves the look at the blocks' end to the alarm that they set themselves: it
/// does not wake while they come in real time, and it still sees them end, steps until the outputs settle and sleeps.
TEST_F(Processing, WhileBlocksComeTheCoresOwnThreadSleepsAndStillSeesTheirEnd) {
    constexpr auto kBlock = std::chrono::milliseconds(10);
    constexpr int kBlocks = 100;
    constexpr int kBlocksBeforeCounting = 20;
    CTestInstance instance(MakeTestDescriptor({.hasObjects = false}), CTestInstance::ETimers::kOwnThread);
    CAudioPluginInternals& core = instance.Core();
    std::mutex mutex;
    std::condition_variable changed;
    // The handler takes the mutex before it notifies. Without that, a change could fall between
    // the waiter's check and its sleep, and the wake-up would be lost.
    const Core::CConnection sleep(core.GetPeriodicWorkAsleepChangedEvent(), [&] {
        const std::lock_guard lock(mutex);
        changed.notify_all();
    });
    // Returns whether the wanted state was reached; the 20 seconds are used up only when it is
    // not.
    const auto awaitAsleep = [&](bool asleep) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(20), [&] { return core.IsPeriodicWorkAsleep() == asleep; });
    };
    // The work of starting up must be over first, or its wake-ups would be counted as the
    // process's usual ones.
    ASSERT_TRUE(awaitAsleep(true));

    // What the process's other threads do anyway over as long, a sanitizer's own among them, while the core sleeps.
    constexpr auto kCounted = kBlock * (kBlocks - kBlocksBeforeCounting);
    // Measured over 10 ms * (100 - 20) = 800 ms, as long as the counted blocks take, so that the
    // two numbers can be subtracted.
    const int64_t asleep = CountOtherThreadsSwitches();
    std::this_thread::sleep_for(kCounted);
    const int64_t anyway = CountOtherThreadsSwitches() - asleep;

    int64_t before = 0;
    auto due = std::chrono::steady_clock::now();
    for (int block = 0; block < kBlocks; ++block) {
        // The first 20 blocks, 200 ms, are left out: the core has to wake up and settle into the
        // alarm before the count means anything.
        if (block == kBlocksBeforeCounting)
            before = CountOtherThreadsSwitches();
        instance.Render(1, 1, static_cast<int>(CTestInstance::kSampleRate) / 100);
        // Waiting for a due time that grows by a fixed amount keeps the blocks at 10 ms on
        // average, however long a render takes.
        std::this_thread::sleep_until(due += kBlock);
    }
    // The steps came every 100 ms: 8 wakes over these 800 ms.
    EXPECT_LE(CountOtherThreadsSwitches() - before - anyway, 2);
    // Right after the last block its end has not been noticed yet, so the core must still be
    // awake; only then does the wait for sleep prove anything.
    EXPECT_FALSE(core.IsPeriodicWorkAsleep());
    EXPECT_TRUE(awaitAsleep(true));
}

TEST_F(Processing, TheIdleStepSkipsItsTurnDuringASetUpOrABlock) {
    for (const std::string_view interrupted : {"Init", "ProcessBlock"}) {
        // Stays null while the instance is being built, so the filter calls made by the
        // constructor interrupt nothing.
        CTestInstance* running = nullptr;
        int interruptions = 0;
        const auto stepOnAnotherThread = [&](std::string_view call) {
            if (!running || call != interrupted)
                return;
            ++interruptions;
            // The join is inside the filter's call, so the timers run out 20 * 50 = 1000 ms while
            // that call is still open. An idle step that waited for its end instead of giving up
            // its turn would deadlock here.
            std::jthread([&] { running->Timers().Advance(20 * kStep); }).join();
        };
        CTestInstance instance(MakeTestDescriptor({.onCall = stepOnAnotherThread}));
        running = &instance;

        instance.Core().SetProcessingParameters(44100, {});
        instance.Render(1, 1, 1);

        // There is one set-up and one block, so each name comes up once; 0 would mean that the
        // check below tested nothing.
        EXPECT_EQ(interruptions, 1);
        EXPECT_EQ(instance.Seen().updates, 0) << interrupted;
    }
}

TEST_F(Processing, ASetUpAndABlockOnAnotherThreadWaitForEachOther) {
    // The other side starts inside the first one's call and gets on while that call goes on for a while, in which the
    // first thread may set up again itself.
    constexpr int kTurnsInside = 1000;
    // The third case lets the first thread set up again from inside its own block, which needs a
    // lock that the same thread can take twice.
    const struct {
        std::string_view interrupted;
        std::string_view other;
        bool setUpInside;
    } cases[] = {{"ProcessBlock", "Init", false}, {"Init", "ProcessBlock", false}, {"ProcessBlock", "Init", true}};
    for (const auto& [interrupted, other, setUpInside] : cases) {
        CTestInstance* running = nullptr;
        std::latch started(1);
        std::jthread otherThread;
        std::atomic<std::thread::id> otherId;
        std::atomic<bool> inside = false;
        std::atomic<bool> overlapped = false;
        const auto startOtherInside = [&](std::string_view call) {
            if (!running)
                return;
            // The thread id matters in the third case: there the first thread calls Init itself
            // while inside is true, and that is no overlap.
            if (call == other && inside && std::this_thread::get_id() == otherId)
                overlapped = true;
            // Once the other thread exists, later calls of the same name must not start a second
            // one.
            if (call != interrupted || otherThread.joinable())
                return;
            inside = true;
            otherThread = std::jthread([&] {
                otherId = std::this_thread::get_id();
                started.count_down();
                if (other == "Init")
                    running->Core().SetProcessingParameters(44100, {});
                else
                    running->Render(1, 1, 1);
            });
            started.wait();
            // Gives the other thread time to reach its filter call, so that a missing lock would
            // show as an overlap.
            for (int turn = 0; turn < kTurnsInside; ++turn)
                std::this_thread::yield();
            if (setUpInside)
                running->Core().SetProcessingParameters(44100, {});
            // Cleared before the call returns, since from then on the other thread may rightly
            // enter.
            inside = false;
        };
        CTestInstance instance(MakeTestDescriptor({.onCall = startOtherInside}));
        running = &instance;

        if (interrupted == "Init")
            instance.Core().SetProcessingParameters(44100, {});
        else
            instance.Render(1, 1, 1);
        // The join comes before the check, as the other thread may set the flag until it ends.
        otherThread.join();

        EXPECT_FALSE(overlapped) << other << " inside " << interrupted << (setUpInside ? " and a set-up" : "");
    }
}

TEST_F(Processing, ReplacedObjectsDieInTheSweepOrOnTheOwnerThread) {
    for (const bool onOwnerThread : {false, true}) {
        CAudioPluginDescriptor descriptor = MakeTestDescriptor();
        descriptor.options.customPropertiesOnOwnerThread = onOwnerThread;
        CTestInstance instance(std::move(descriptor));
        // Watches the token without owning it: it expires when the last copy of the value that
        // holds the token is destroyed.
        std::weak_ptr<void> watched;
        {
            // The local value dies with this scope, so from then on only copies inside the
            // instance keep the token alive.
            CTestPropertyValue value(1);
            watched = value.token = std::make_shared<int>();
            instance.Connections().GetInputCustomProperties()->GetAt(0).SetValue(value);
        }
        instance.Render(1, 1);
        SetObjects(instance, 2);
        // This block takes over the new value and lets go of the old one, which must not be
        // destroyed on the rendering thread.
        instance.Render(1, 1);
        EXPECT_FALSE(watched.expired()) << "a block frees nothing";

        // The sweep runs on another thread. It may destroy the value there, unless the option
        // reserves that for the owner thread; then the value lives on until the idle command is
        // executed.
        std::jthread([&] { instance.Timers().Advance(2 * kStep); }).join();
        EXPECT_EQ(watched.expired(), !onOwnerThread);

        Core::ICommand* idle = instance.Connections().GetIdleCommand();
        ASSERT_EQ(idle != nullptr, onOwnerThread);
        if (idle)
            std::jthread([&] { idle->Execute(); }).join();
        EXPECT_TRUE(watched.expired());
    }
}

/// A host's parameter that counts how often it is read.

TEST_F(Processing, RenderingAllocatesNothingWhileAnotherThreadUsesEverything) {
    CTestInstance instance(MakeTestDescriptor({.latency = 16}), CTestInstance::ETimers::kOwnThread);
    const IPluginGUIConnections& connections = instance.Connections();
    TieGain(InputCCs(instance), 7);
    connections.GetMIDIController()->GetOutputCCSettings()[0].SetMIDIEnabled(true);
    connections.GetDefaultSettings()->SetProgramChangeChannel(0);

    std::atomic<bool> finished = false;
    std::jthread editor([&] {
        for (int round = 0; round < 100; ++round) {
            SetObjects(instance, round);
            instance.Core().SetBypassed(round % 3 == 0);
            ReadOutputObjects(instance);
            EXPECT_TRUE(instance.LoadState(instance.SaveState()));
            connections.GetHistoryManager()->StoreState();
            connections.GetPresetsManager()->RefreshUserPresets();
        }
        finished = true;
    });

    // The editor allocates all the while, so a count of 0 is possible only because the counter
    // covers the calling thread alone.
    const CAllocationCounter allocations;
    // At least 100 blocks run even if the editor is done early. Each carries a change of
    // controller 7, which moves the gain, and a program change; the level is 0 in every fifth
    // block, so silence is covered too.
    for (int block = 0; !finished || block < 100; ++block)
        instance.Render(block % 5 * 0.25f, 0, 512, {{0xB0, 7, block % 128}, {0xC0, 0, 0}});
    EXPECT_EQ(allocations.Count(), 0u);
}

} // namespace
} // namespace Quarx::Audio::Plugin
