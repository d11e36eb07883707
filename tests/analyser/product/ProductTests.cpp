/*
 * Runs the complete plug-in through CTestInstance, from parameters and audio in to published
 * curves, presets and saved state out. The first tests move the timers by hand, so that periodic
 * work happens at known moments. The last two give the instance a thread of its own, to check that
 * rendering stays free of allocations beside a busy editor and that the thread sleeps and wakes
 * when it should.
 */
#include "analyser/filter/Descriptions.h"
#include "plugin/Product.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/plugin/PluginFolders.h"
#include "tests/support/plugin/TestInstance.h"

#include <gmock/gmock.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace PluginsFilters {
namespace {

using namespace Quarx::Testing;

// The folders belong to the fixture and the instances are locals of the tests, so an instance is
// gone before its folders are.
class Product : public testing::Test {
protected:
    // Reads through the plug-in's connections, as opposed to the filter itself, so a value arrives
    // here after it has been published.
    static double ReadCurve(CTestInstance& instance, ECurve curve, double position) {
        return instance.Connections().GetOutputCurves()->GetAt(curve).CreateValue()->Evaluate(position);
    }

    static std::vector<double> GetValues(CTestInstance& instance) {
        std::vector<double> values;
        for (int index = 0; index < kParamCount; ++index)
            values.push_back(instance.Param(index).GetValue());
        return values;
    }

    CPluginFolders m_folders{SourcePath("resources")};
};

TEST_F(Product, PublishesWhereTheSoundSitsAndObeysItsParameters) {
    CTestInstance instance(CreatePluginDescriptor());
    EXPECT_EQ(instance.Core().GetInputParams().GetCount(), 1 + kParamCount);
    instance.Param(kAttack).SetValue(0);
    // Lets the periodic work run once, so that the attack of 0 is in force before the block.
    instance.Timers().Tick();

    EXPECT_EQ(instance.Render(0.5f, 0), 0.5f);
    EXPECT_NEAR(ReadCurve(instance, kInstant, -1), 0.5, 1e-3);
    EXPECT_NEAR(ReadCurve(instance, kInstant, 1), 0, 1e-3);

    // No block follows: the timers alone must carry the trigger to the filter and the emptied
    // curve back.
    instance.Param(kSync).SetValue(1);
    instance.Timers().Advance(1000);
    EXPECT_NEAR(ReadCurve(instance, kMaximum, -1), 0, 1e-9) << "a trigger works while the host is idle";
}

TEST_F(Product, AControllerSpansTheWholeRangeOfItsParameterUntilTheUserNarrowsIt) {
    CTestInstance instance(CreatePluginDescriptor());
    const auto& settings = instance.Core().GetMIDIController().GetInputCCSettings();
    const auto& infos = instance.Core().GetInputParamInfos();
    // Must hold before the loop, which indexes both lists alike.
    ASSERT_EQ(settings.GetCount(), infos.GetCount());
    for (int index = 0; index < infos.GetCount(); ++index) {
        EXPECT_EQ(settings[index].GetMin(), infos[index].GetMin()) << infos[index].GetName();
        EXPECT_EQ(settings[index].GetMax(), infos[index].GetMax()) << infos[index].GetName();
    }
}

TEST_F(Product, TheFactoryPresetsLoadAndDiffer) {
    CTestInstance instance(CreatePluginDescriptor());
    // Read before any preset is applied, to compare with the first one, "Default".
    const std::vector<double> initial = GetValues(instance);

    std::vector<std::string> names;
    std::vector<std::vector<double>> values;
    for (auto& preset : instance.Plugin().GetPresets()) {
        EXPECT_TRUE(preset.Apply()) << preset.GetName();
        names.push_back(preset.GetName());
        values.push_back(GetValues(instance));
    }

    ASSERT_THAT(names, testing::ElementsAre("Default", "Fine Detail", "Quiet Material", "Slow Overview"));
    EXPECT_EQ(values.front(), initial);
    // The set drops duplicates, so equal sizes mean that no two presets share all their values.
    EXPECT_EQ(std::set(values.begin(), values.end()).size(), values.size());
}

TEST_F(Product, RendersWithoutAllocatingWhileAnotherThreadEditsReadsAndRestores) {
    CTestInstance instance(CreatePluginDescriptor(), CTestInstance::ETimers::kOwnThread);
    std::atomic<bool> finished = false;
    // Each round puts one parameter to its maximum and then restores the state saved before, so
    // changes do not pile up. The thread is declared after the instance and the flag and joins on
    // destruction, so both outlive it.
    std::jthread editor([&] {
        for (int round = 0; round < 200; ++round) {
            const std::string state = instance.SaveState();
            auto& param = instance.Param(round % kParamCount);
            param.SetValue(param.GetInfo().GetMax());
            EXPECT_LE(ReadCurve(instance, static_cast<ECurve>(round % kCurveCount), 0), 1.1);
            EXPECT_TRUE(instance.LoadState(state));
        }
        finished = true;
    });

    const CAllocationCounter allocations;
    // Plays at least 100 blocks even if the editor finishes early. The two levels repeat after 3
    // and 4 blocks, which gives 12 combinations, silence among them.
    for (int block = 0; !finished || block < 100; ++block)
        instance.Render(block % 3 * 0.25f, block % 4 * 0.25f, 512);
    EXPECT_EQ(allocations.Count(), 0u);
}

/// Follows whether an instance's periodic work sleeps, as its thread tells.
class CSleepWatch {
public:
    explicit CSleepWatch(Quarx::Audio::Plugin::CAudioPluginInternals& core)
        : m_core(core), m_listener(core.GetPeriodicWorkAsleepChangedEvent(), [this] {
              // Guards no data of its own. Without the lock, the notification could fall between
              // Await's check of the state and its going to sleep, and would be lost.
              const std::lock_guard lock(m_mutex);
              m_changed.notify_all();
          }) {}

    /// Whether the work came to that state within the time, which for the work to fall asleep must exceed the second
    /// of idle steps that comes first.
    bool Await(bool asleep, std::chrono::seconds longest = std::chrono::seconds(20)) {
        std::unique_lock lock(m_mutex);
        // Checks the state before it waits, so a state already reached returns at once; on a
        // timeout the result is that of a last check.
        return m_changed.wait_for(lock, longest, [&] { return m_core.IsPeriodicWorkAsleep() == asleep; });
    }

private:
    Quarx::Audio::Plugin::CAudioPluginInternals& m_core;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Declared last, so it is connected after the mutex and the condition variable exist and is
    // cut off before they go.
    Quarx::Core::CConnection m_listener;
};

TEST_F(Product, AnIdleInstancesThreadSleepsUntilABlockAChangeOrAnEditorWakesIt) {
    CTestInstance instance(CreatePluginDescriptor(), CTestInstance::ETimers::kOwnThread);
    CSleepWatch watch(instance.Core());
    instance.Render(0.5f, 0.25f, 512);
    // Has to be asleep here, or the wake-ups below would prove nothing.
    ASSERT_TRUE(watch.Await(true));

    // A change of a parameter from another thread than the audio thread, which the periodic work applies.
    auto& gain = instance.Param(0);
    gain.SetValue(gain.GetInfo().GetMax());
    // Once awake, the work goes through its second of idle steps before it sleeps again, which
    // leaves time to see this state.
    EXPECT_TRUE(watch.Await(false));
    ASSERT_TRUE(watch.Await(true));

    // A block, whose scope asks without a lock.
    {
        // The inner scope limits the count to the one block that has to wake the thread.
        const CAllocationCounter allocations;
        instance.Render(0.5f, 0.25f, 512);
        EXPECT_EQ(allocations.Count(), 0u);
    }
    EXPECT_TRUE(watch.Await(false));
    ASSERT_TRUE(watch.Await(true));

    // An editor keeps it awake until it is hidden.
    instance.Core().NoteEditorShown(true);
    EXPECT_TRUE(watch.Await(false));
    // Three seconds are well beyond the second of idle steps, so it is the shown editor that keeps
    // the work awake. When this passes, it takes the full three seconds.
    EXPECT_FALSE(watch.Await(true, std::chrono::seconds(3)));
    instance.Core().NoteEditorShown(false);
    EXPECT_TRUE(watch.Await(true));
}

} // namespace
} // namespace PluginsFilters
