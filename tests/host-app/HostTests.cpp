// This program holds none of the plug-in's code: it reaches the built bundle as any host would.

#include "host-app/Instance.h"
#include "host-app/view/ViewWindow.h"
#include "tests/rtas-library/fixture/TestEffectIDs.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/main/TestFiles.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <thread>

using namespace Quarx::HostApp;
using namespace Quarx::Testing;
using namespace TestEffect;

namespace {

const std::string kBundle = BuildPath("test-plug-ins/TestEffect.dpm");
const std::string kSharedObject = kBundle + "/Contents/x86_64-linux/TestEffect.so";
constexpr FourCharCode kControlState = MakeCode("elck");
constexpr SMIDIPacket kNote = {3, 3, {0x90, 60, 100}};

/// The left output for one stereo sample.
float RenderSample(CInstance& instance, const float sample) {
    float left = 0;
    float right = 0;
    instance.Render(std::array{&sample, &sample}, std::array{&left, &right}, 1);
    return left;
}

std::string GetNodeNames(const CInstance& instance) {
    std::string names;
    for (const SMIDINodeInfo& node : instance.GetMIDINodes())
        names += '[' + node.name + ']';
    return names;
}

// Each member is built on the one before it, so their order matters: at the end the instance goes
// first, then the plug-in, then the host.
struct HostedEffect : testing::Test {
    CHost host;
    CPlugIn plugIn{host, kBundle};
    CInstance instance{plugIn};
};

} // namespace

TEST(Bundle, IsLoadedUsedAndReallyUnloaded) {
    CHost host;
    // The second round loads the same bundle into the same host, which works only if the first
    // round has let go of it.
    for (int round = 0; round < 2; ++round) {
        {
            CPlugIn plugIn(host, kBundle);
            EXPECT_EQ(plugIn.GetRoutineCount(), 165);
            EXPECT_EQ(plugIn.GetManufacturerName() + '/' + plugIn.GetProductName(), "Test Instruments/Test Effect");
            CInstance loud(plugIn);
            CInstance quiet(plugIn);
            // One of the two instances is turned down, so a control value shared between them
            // would silence the loud one as well.
            quiet.SetControlValue(kGain, INT32_MIN);
            EXPECT_EQ(RenderSample(loud, 0.25f), 0.5f);
            EXPECT_EQ(RenderSample(quiet, 0.25f), 0);
            EXPECT_THROW(CPlugIn(host, kBundle), CHostError);
        }
        // RTLD_NOLOAD answers a handle only for a library that is already in the process and loads
        // nothing itself, so null shows that the end of the block above unloaded it.
        EXPECT_EQ(dlopen(kSharedObject.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
    EXPECT_THROW(CPlugIn(host, kBundle + "/missing"), CHostError);
}

TEST_F(HostedEffect, BadIDsAndThrownErrorsComeBackAsCodes) {
    Str255 text = {};
    const ProcessID id = instance.GetProcessID();
    // The rows go from a bad type, through a process that is unknown or of another type, to chunk
    // codes on which the effect throws; the last row shows that good IDs without such a code give
    // 0.
    const struct {
        TypeID type;
        ProcessID process;
        FourCharCode chunk;
        Result result;
    } cases[] = {{0, id, 0, -7125},
                 {7, id, 0, -7125},
                 {kWholePlugIn, id, 0, -7125},
                 {kStereo, 0, 0, -7126},
                 {kMono, id, 0, -7126},
                 {kStereo, id, kThrowLibraryError, -7304},
                 {kStereo, id, kThrowOutOfMemory, -9006},
                 {kStereo, id, kThrowOther, -7401},
                 {kStereo, id, 0, 0}};
    for (const auto& [type, process, chunk, result] : cases)
        EXPECT_EQ(plugIn.Call<EntryGetChunkName>(type, process, chunk, text.data()), result);

    // The temporary instance is gone at the end of this line, before the later one is made. Its
    // old ID must still be refused: if IDs were given out again, the call below could delete the
    // later instance.
    const ProcessID deleted = CInstance(plugIn).GetProcessID();
    const CInstance later(plugIn);
    EXPECT_EQ(plugIn.Call<EntryDeleteProcess>(kStereo, deleted), -7126);
}

TEST_F(HostedEffect, TheControlStateIsSavedComparedAndRestoredWithoutTheBypass) {
    EXPECT_EQ(instance.GetChunkIDs(), (std::vector{kControlState, MakeCode("midi")}));
    EXPECT_EQ(instance.GetChunkName(kControlState), "Complete Controls State");
    instance.SetControlText(kPan, "0.5");
    const CChunk saved = instance.GetChunk(kControlState);
    EXPECT_EQ(saved.Get()->size, 104);
    EXPECT_EQ(saved.Get()->version, 257);
    EXPECT_EQ(CodeToText(saved.Get()->typeCode), "ster");

    instance.SetBypassed(true);
    EXPECT_TRUE(instance.MatchesChunk(saved));
    for (const int32_t control : {kPan, kMode}) {
        const int32_t before = instance.GetControlValue(control);
        instance.SetControlValue(control, INT32_MAX);
        EXPECT_FALSE(instance.MatchesChunk(saved));
        instance.SetChunk(saved);
        EXPECT_TRUE(instance.MatchesChunk(saved));
        EXPECT_EQ(instance.GetControlValue(control), before);
    }
    EXPECT_TRUE(instance.IsBypassed());
}

TEST_F(HostedEffect, TypedTextSetsAControlAndNonsenseLeavesIt) {
    instance.SetControlText(instance.FindControl("gain"), "0.5 times");
    EXPECT_THROW(instance.SetControlText(kGain, "loud"), CHostError);
    EXPECT_THROW(instance.SetControlText(instance.FindControl("Volume"), "1"), CHostError);
    EXPECT_EQ(instance.GetControlText(kGain), "0.50");
    // With the bypass on, 0.25 comes back as it went in, although the gain still reads 0.50.
    instance.SetControlText(kBypass, "on");
    EXPECT_EQ(RenderSample(instance, 0.25f), 0.25f);
}

TEST_F(HostedEffect, AThrowingBlockLeavesTheInstanceUsable) {
    EXPECT_EQ(RenderSample(instance, kPoisonSample), 0);
    EXPECT_EQ(RenderSample(instance, 0.25f), 0.5f);
    EXPECT_THROW(instance.Render({}, {}, 513), CHostError);
}

TEST_F(HostedEffect, ABlockWithMIDIAndAGestureAllocatesNothing) {
    const CAllocationCounter allocations;
    instance.PostMIDI({0, 3, {0x9F, 60, 100}}); // On the channel that the effect leaves out.
    // Six are posted and four come back; the note on channel 16 before them takes no place in the
    // echo.
    for (int count = 0; count < 6; ++count)
        instance.PostMIDI(kNote);
    RenderSample(instance, 0.25f);
    instance.Call<EntrySetControlValueGesture>(kGain, 0);
    // Read before the vectors below are built, since they allocate memory themselves.
    EXPECT_EQ(allocations.Count(), 0u);

    const std::span echo = instance.GetMIDIOutput();
    EXPECT_EQ(std::vector(echo.begin(), echo.end()), std::vector(4, kNote)) << "the input's buffer holds four";
    RenderSample(instance, 0.25f);
    EXPECT_TRUE(instance.GetMIDIOutput().empty());
}

TEST_F(HostedEffect, MIDINodesKeepDistinctNumbersAcrossSessions) {
    // The fixture's instance holds number 1, so these two take 2 and 3.
    auto second = std::make_unique<CInstance>(plugIn);
    auto third = std::make_unique<CInstance>(plugIn, kMono);
    EXPECT_EQ(GetNodeNames(*third), "[In 3][Out 3]");
    const std::vector<CChunk> session = third->SaveState();
    second.reset();
    third.reset();

    // Number 2 is free again and goes to the new instance until the session gives it 3. The copy
    // restores the same session, finds 3 taken and ends at 4.
    CInstance restored(plugIn, kMono);
    EXPECT_EQ(GetNodeNames(restored), "[In 2][Out 2]");
    restored.RestoreState(session);
    CInstance copy(plugIn, kMono);
    copy.RestoreState(session);
    EXPECT_EQ(GetNodeNames(restored) + GetNodeNames(copy), "[In 3][Out 3][In 4][Out 4]");
}

TEST(HostMIDI, NodesDegradeWithTheVersionOfTheInterface) {
    // Version 0 gives no nodes, 1 an input without a number, 2 and 6 a numbered input, and 7 an
    // output as well. The sound must be the same at each.
    const std::pair<int32_t, const char*> cases[] = {
        {0, ""}, {1, "[In]"}, {2, "[In 1]"}, {6, "[In 1]"}, {7, "[In 1][Out 1]"}};
    for (const auto& [version, names] : cases) {
        CHost host({.midiVersion = version});
        CPlugIn plugIn(host, kBundle);
        CInstance instance(plugIn);
        EXPECT_EQ(GetNodeNames(instance), names);
        EXPECT_EQ(instance.PostMIDI(kNote), version > 0);
        EXPECT_EQ(RenderSample(instance, 0.25f), 0.5f);
        EXPECT_EQ(instance.GetMIDIOutput().size(), version == 7 ? 1u : 0u);
        // A state saved with few nodes or none must restore too: a throw here would fail the test.
        instance.RestoreState(instance.SaveState());
    }
}

TEST_F(HostedEffect, TheViewDrawsIntoTheHostsWindowAndFollowsItsMouse) {
    const Rect rect = instance.GetViewRect();
    CViewWindow window(rect.Width(), rect.Height());
    const auto redAt = [&](Point point) { return window.GetPort().GetPixel(point).red; };
    int yields = 0;
    host.SetEventPump([&] { ++yields; });

    instance.AttachView(window);
    EXPECT_EQ(std::pair(redAt({20, 20}), redAt({40, 60})), (std::pair<uint16_t, uint16_t>(0xFFFF, 0xAAAA)));
    instance.Drag({{20, 20}, {40, 60}});
    EXPECT_EQ(std::pair(redAt({20, 20}), redAt({40, 60})), (std::pair<uint16_t, uint16_t>(0xAAAA, 0xFFFF)));
    EXPECT_EQ(yields, 2);
    EXPECT_FALSE(instance.PressKey('x'));
    // The instance is the fixture's and outlives the window, so the view has to leave the window
    // before that goes.
    instance.DetachView();
}

TEST_F(HostedEffect, OneInstanceRendersWhileOthersComeAndGo) {
    // The loop renders at least one block even when the stop comes first. At the end of the test
    // the jthread asks for the stop and joins, before the fixture's instance goes.
    std::jthread audio([this](std::stop_token stop) {
        do {
            instance.Call<EntrySetControlValueGesture>(kPan, 1);
            const float output = RenderSample(instance, 0.25f);
            // 0.25 is a bypassed block and 0.5 a processed one; the main thread switches between
            // them at moments that this thread can't foresee.
            ASSERT_TRUE(output == 0.25f || output == 0.5f);
        } while (!stop.stop_requested());
    });
    for (int round = 0; round < 100; ++round) {
        CInstance other(plugIn);
        other.RestoreState(instance.SaveState());
        instance.SetBypassed(round % 2 == 0);
        instance.Ask<EntryGetMeterValues>(1);
    }
}

TEST(Transport, MovesOnlyWhilePlayingAndWrapsInItsLoop) {
    // 960,000 ticks last 500 samples here, so the loop runs from sample 500 to 1000. Advancing by
    // 1010 passes its end by 10 and lands on 510.
    STransport transport = {.sampleRate = 1000, .looping = true, .loopStartTicks = 960'000, .loopEndTicks = 1'920'000};
    transport.Advance(100);
    EXPECT_EQ(transport.sample, 0);
    transport.playing = true;
    transport.Advance(1010);
    EXPECT_EQ(transport.sample, 510);
}
