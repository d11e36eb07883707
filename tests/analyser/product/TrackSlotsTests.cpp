/*
 * Runs several plug-in instances in one process and checks how they share the eight numbered slots
 * of the global model. A track's own model holds its slot number, while the global model holds the
 * in_use flag and curve of the slots and the instance count, so a change made through one track is
 * read back through another. Tests create tracks, let them pick slots or load states, then compare
 * the slot numbers in creation order with the slots marked as used. Shared values are read through
 * the first track, so one must be alive at that point.
 */
#include "SkinEngine/model/ModelImport.h"
#include "analyser/filter/Descriptions.h"
#include "foundation/system/Files.h"
#include "plugin/Product.h"
#include "plugin/settings/AudioPluginDataPath.h"
#include "tests/support/EventCounter.h"
#include "tests/support/plugin/ModelAccess.h"
#include "tests/support/plugin/PluginFolders.h"
#include "tests/support/plugin/TestInstance.h"
#include "tests/support/system/ManualThreadInvoker.h"

#include <gmock/gmock.h>

namespace PluginsFilters {
namespace {

using namespace Quarx;
using namespace Quarx::Testing;
using DataModel::IConstCaptureCurve;
using testing::ElementsAre;

constexpr int kSlotCount = 8;
constexpr int kNone = 0;

// One plug-in instance with shortcuts into two models: Own() reaches values private to the
// instance, Shared() those that the instances have in common. Slot 0 means that the track holds no
// slot.
class CTrack : public CTestInstance {
public:
    CTrack() : CTestInstance(Describe()) { Param(kAttack).SetValue(0); }

    Audio::Plugin::IAudioPluginModel& Models() { return *Connections().GetPluginModel(); }
    CModelAccess Shared() { return CModelAccess(Models().GetGlobalModel()); }
    CModelAccess Own() { return CModelAccess(Models().GetInstanceModel()); }
    int GetSlot() { return static_cast<int>(Own().Value("slot")); }
    void Pick(int slot) { Own().Set("slot", slot); }

    /// Whether the track copies its curve into its slot. Its proxy of the curve is paused whenever no link feeds.
    bool IsFeeding() {
        // The links feed1 to feed8 are read separately from the pause flag, and the two must
        // agree: a running proxy without an enabled link, or the reverse, fails the calling test.
        const bool running = Own().Value("dsp.output_curve0.paused") == 0;
        bool linked = false;
        for (int slot = 1; slot <= kSlotCount; ++slot)
            linked |= Own().Value(("feed" + std::to_string(slot) + ".enabled").c_str()) == 1;
        EXPECT_EQ(running, linked);
        return running;
    }

private:
    static Audio::Plugin::CAudioPluginDescriptor Describe() {
        auto descriptor = CreatePluginDescriptor();
        descriptor.gui.reset();
        return descriptor;
    }
};

class TrackSlots : public testing::Test {
protected:
    static std::string Name(int slot, const char* part) { return "slot" + std::to_string(slot) + "." + part; }

    CTrack& Add() { return *m_tracks.emplace_back(std::make_unique<CTrack>()); }
    CTrack& Track(int index) { return *m_tracks[index]; }
    // Destroys the instance and moves later tracks down by one index, so indexes taken before a
    // deletion no longer fit the tracks behind it.
    void Delete(int index) { m_tracks.erase(m_tracks.begin() + index); }

    void Add(int count) {
        for (int index = 0; index < count; ++index)
            Add();
    }

    std::vector<int> Slots() {
        std::vector<int> slots;
        for (const auto& track : m_tracks)
            slots.push_back(track->GetSlot());
        return slots;
    }

    // Asks the shared model rather than the tracks, so a slot left marked after its holder has
    // gone would show up here.
    std::vector<int> SlotsInUse() {
        std::vector<int> slots;
        for (int slot = 1; slot <= kSlotCount; ++slot) {
            if (Track(0).Shared().Value(Name(slot, "in_use").c_str()) == 1)
                slots.push_back(slot);
        }
        return slots;
    }

    // Evaluates the shared curve of a slot. Position -1 responds to the first rendered channel and
    // 1 to the second, as the test with one-sided sound shows.
    double Level(int slot, double position) {
        return Track(0).Shared().With<IConstCaptureCurve>(
            Name(slot, "curve").c_str(), [position](auto& curve) { return curve.GetValue().Evaluate(position); });
    }

    // Waits until the curve exceeds 0.1 at the position, since the sound reaches the slot some
    // time after Render. Tests that expect a level call this first.
    void AwaitSound(int slot, double position) {
        Track(0).Shared().Await<IConstCaptureCurve>(
            Name(slot, "curve").c_str(), [position](auto& curve) { return curve.GetValue().Evaluate(position) > 0.1; });
    }

    // Declared before the tracks and therefore destroyed after them, so the folders outlast every
    // instance that may use them.
    CPluginFolders m_folders{SourcePath("resources")};
    std::vector<std::unique_ptr<CTrack>> m_tracks;
};

TEST_F(TrackSlots, ANewInstanceTakesTheFirstFreeSlotOrNone) {
    Add(kSlotCount + 1);
    EXPECT_THAT(Slots(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, kNone));

    // Index 4 holds slot 5 and index 1 gives up slot 2, which leaves two gaps. The ninth track
    // stays without a slot, as a freed slot is not handed to an existing track; the next two new
    // ones take 2 and then 5.
    Delete(4);
    Track(1).Pick(kNone);
    EXPECT_THAT(SlotsInUse(), ElementsAre(1, 3, 4, 6, 7, 8));

    Add(2);
    EXPECT_THAT(Slots(), ElementsAre(1, kNone, 3, 4, 6, 7, 8, kNone, 2, 5));
}

TEST_F(TrackSlots, PickingATakenSlotMovesItsHolderAndTellsTheHost) {
    Add(3);
    CEventCounter holderChanged(Track(2).Core().GetPluginChangedEvent());

    // The tracks hold 1, 2 and 3. Picking 3 is a swap: the former holder receives slot 1, which
    // the picking track gives up, and its host hears of exactly one change.
    Track(0).Pick(3);
    EXPECT_THAT(Slots(), ElementsAre(3, 2, 1));
    EXPECT_EQ(holderChanged.Take(), 1);

    // Six more tracks take 4 to 8 and none. The last one then picks 2 with no slot to give in
    // return, so the holder of 2 ends up with none.
    Add(kSlotCount - 2);
    Track(kSlotCount).Pick(2);
    EXPECT_THAT(Slots(), ElementsAre(3, kNone, 1, 4, 5, 6, 7, 8, 2));
}

TEST_F(TrackSlots, ASlotShowsItsTrackAndEmptiesWhenThatLeavesOrIsDeleted) {
    Add().Render(0.5f, 0);
    Add().Render(0, 0.5f);
    AwaitSound(1, -1);
    AwaitSound(2, 1);
    EXPECT_NEAR(Level(1, 1), 0, 1e-3);
    EXPECT_NEAR(Level(2, -1), 0, 1e-3);

    // This state records slot 1. Loading it after the move to 5 must bring the track back and
    // empty slot 5, just as picking 5 emptied slot 1.
    const std::string inSlotOne = Track(0).SaveState();
    Track(0).Pick(5);
    EXPECT_THAT(SlotsInUse(), ElementsAre(2, 5));
    // An emptied slot evaluates to exactly 0, which differs from the near-zero level of a silent
    // side.
    EXPECT_EQ(Level(1, -1), 0);
    EXPECT_GT(Level(5, -1), 0.1);

    ASSERT_TRUE(Track(0).LoadState(inSlotOne));
    EXPECT_EQ(Level(5, -1), 0);
    EXPECT_GT(Level(1, -1), 0.1);

    Delete(1);
    EXPECT_THAT(SlotsInUse(), ElementsAre(1));
    EXPECT_EQ(Level(2, 1), 0);
}

TEST_F(TrackSlots, ATrackFeedsItsSlotOnlyWhileAnotherInstanceCouldShowIt) {
    Add().Render(0.5f, 0);
    EXPECT_FALSE(Track(0).IsFeeding());
    EXPECT_EQ(Level(1, -1), 0);

    // The second track counts as a possible viewer even without a slot, so the first feeds in both
    // rounds. The second feeds only when it has a slot of its own to fill.
    for (const int otherSlot : {2, kNone}) {
        Add().Pick(otherSlot);
        EXPECT_TRUE(Track(0).IsFeeding()) << otherSlot;
        EXPECT_EQ(Track(1).IsFeeding(), otherSlot != kNone) << otherSlot;
        AwaitSound(1, -1);

        Delete(1);
        EXPECT_FALSE(Track(0).IsFeeding()) << otherSlot;
        // Pausing the feed keeps the last copied curve; the slot is emptied when its track leaves,
        // not when the viewer does.
        EXPECT_GT(Level(1, -1), 0.1) << otherSlot;
    }
}

TEST_F(TrackSlots, TheSharedModelCountsTheLiveInstancesWhateverTheirSlots) {
    const auto count = [this] { return Track(0).Shared().Value("instances"); };
    Add(kSlotCount + 2);
    EXPECT_EQ(count(), kSlotCount + 2);

    // Neither giving up a slot nor loading a state into a live instance may alter the count, which
    // follows creation and destruction.
    Track(1).Pick(kNone);
    ASSERT_TRUE(Track(2).LoadState(Track(2).SaveState()));
    EXPECT_EQ(count(), kSlotCount + 2);

    // The higher index goes first, so that index 1 still means the track that gave up slot 2. The
    // ten instances become eight, and slot 2 stays unused because nobody held it.
    Delete(kSlotCount + 1);
    Delete(1);
    EXPECT_EQ(count(), kSlotCount);
    EXPECT_THAT(SlotsInUse(), ElementsAre(1, 3, 4, 5, 6, 7, 8));

    m_tracks.resize(1);
    EXPECT_EQ(count(), 1);
    EXPECT_THAT(SlotsInUse(), ElementsAre(1));
}

TEST_F(TrackSlots, ASessionComesBackWhetherStatesAreReadEarlyOrLate) {
    const std::vector<int> picked = {3, kNone, 1, 7, 2};
    std::vector<std::string> states;
    Add(std::ssize(picked));
    // The tracks start at 1 to 5. The first pick swaps 3 and 1 between the first and third track,
    // and the remaining picks lead to the listed order without disturbing earlier ones.
    for (size_t index = 0; index < picked.size(); ++index)
        Track(index).Pick(picked[index]);
    for (const auto& track : m_tracks)
        states.push_back(track->SaveState());

    // In the first round each state is loaded right after its track is created; in the second all
    // five tracks already hold 1 to 5, so loading displaces tracks whose own state is still to
    // come. Both must end in the same slots.
    for (const bool createAllFirst : {false, true}) {
        m_tracks.clear();
        Add(createAllFirst ? std::ssize(picked) : 0);
        for (size_t index = 0; index < picked.size(); ++index)
            ASSERT_TRUE((createAllFirst ? Track(index) : Add()).LoadState(states[index]));

        EXPECT_EQ(Slots(), picked) << createAllFirst;
        EXPECT_THAT(SlotsInUse(), ElementsAre(1, 2, 3, 7));
    }

    // With the last instance gone, the shared model must not have left a global data file behind.
    m_tracks.clear();
    EXPECT_FALSE(System::FileExists(Audio::Plugin::CAudioPluginDataPath(GetPluginPackageInfo()).GetGlobalDataFile()));
}

// A stored slot that is no whole number leaves the track where it is; a number outside the slots stands for the
// nearest, whose holder moves to the slot given up.
TEST_F(TrackSlots, AStoredSlotOutsideTheSlotsIsClampedAndOneThatIsNoWholeNumberIgnored) {
    Add(2);
    Track(1).Pick(kSlotCount);
    const std::string inSlotOne = Track(0).SaveState();
    const std::string slot = "name=\"slot\" value=\"";
    // Guards the text replacement below, which relies on the stored slot being the single
    // character 1.
    ASSERT_NE(inSlotOne.find(slot + "1\""), std::string::npos);
    // Expected slots of both tracks, starting from 1 and 8. For example, 99 is clamped to 8, so
    // the second track moves to 1; -3 becomes 0, which is no slot, and moves nobody. 7.999 is
    // neither rounded nor cut to 7.
    const struct {
        const char* stored;
        std::vector<int> slots;
    } cases[] = {{"nan", {1, kSlotCount}},   {"-nan", {1, kSlotCount}}, {"2.5", {1, kSlotCount}},
                 {"7.999", {1, kSlotCount}}, {"99", {kSlotCount, 1}},   {"-3", {kNone, kSlotCount}},
                 {"3", {3, kSlotCount}}};
    for (const auto& [stored, slots] : cases) {
        std::string state = inSlotOne;
        state.replace(state.find(slot) + slot.size(), 1, stored);
        ASSERT_TRUE(Track(0).LoadState(state)) << stored;
        EXPECT_EQ(Slots(), slots) << stored;
        EXPECT_EQ(CModelAccess(Track(0).Models().GetInstanceModel()).Value("slot"), slots[0]) << stored;
        // Puts the tracks back at 1 and 8, so that a case doesn't depend on the one before it.
        ASSERT_TRUE(Track(0).LoadState(inSlotOne));
        Track(1).Pick(kSlotCount);
    }
}

TEST_F(TrackSlots, NoPresetMovesATrack) {
    const std::string userPreset = m_folders.Root().Path("Mine.preset");
    auto& presets = Add().Core().GetPresetsManager();
    Track(0).Param(kGain).SetValue(6);
    ASSERT_TRUE(presets.SaveUserDefaultPreset());
    ASSERT_TRUE(presets.SavePresetFile(userPreset.c_str()));

    // The new instance starts from the user default with gain 6, which proves that the preset was
    // applied, yet it takes slot 2 and not the saving track's slot 1.
    EXPECT_EQ(Add().Param(kGain).GetValue(), 6);
    EXPECT_TRUE(Track(1).Core().GetPresetsManager().LoadPresetFile(userPreset.c_str()));
    for (auto& preset : Track(1).Plugin().GetPresets())
        EXPECT_TRUE(preset.Apply());
    EXPECT_THAT(Slots(), ElementsAre(1, 2));
}

TEST_F(TrackSlots, ASkinPicksTheSlotAndSeesCurvesWithTheAxesOfInstant) {
    auto& models = Add().Models();
    // The skin gets pointers to the timers and the invoker, so both are declared before it and
    // outlive it.
    CManualTimerProvider timers;
    CManualThreadInvoker invoker;
    AppEngine::CSkinModel skin(&timers, &invoker);
    ASSERT_TRUE(AppEngine::ImportObjectsWithProxies(skin, *models.GetInstanceModel(), nullptr));
    ASSERT_TRUE(AppEngine::ImportObjectsWithProxies(skin, *models.GetGlobalModel(), nullptr));
    const CModelAccess objects(&skin);

    objects.With<DataModel::ICaptureParam>("track.slot", [](auto& slot) {
        EXPECT_EQ(slot.GetInfo().GetValueToText().GetText(kNone), "None");
        // The maximum is slot 8. The new value reaches the shared model, and the in_use flags come
        // back to the skin, once the invoker has been pumped.
        slot.SetValue(slot.GetInfo().GetMax());
    });
    invoker.Pump();
    EXPECT_EQ(objects.Value("tracks.slot1.in_use"), 0);
    EXPECT_EQ(objects.Value("tracks.slot8.in_use"), 1);

    const auto getRanges = [](const DataModel::Objects::IConstCurveInfo& info) {
        return std::array{info.GetXInfo().GetMin(), info.GetXInfo().GetMax(), info.GetYInfo().GetMin(),
                          info.GetYInfo().GetMax()};
    };
    objects.With<IConstCaptureCurve>("tracks.slot8.curve", [&](auto& curve) {
        EXPECT_EQ(getRanges(curve.GetInfo()), getRanges(GetAnalyserCurveInfos()[kInstant]));
    });
}

} // namespace
} // namespace PluginsFilters
