#include "audio/streams/DynamicAudioStream.h"
#include "foundation/serialization/MemDataObject.h"
#include "hosting/au/AUDiscovery.h"
#include "platform/ui/View.h"
#include "tests/hosting/RecordedHostingLog.h"
#include "tests/hosting/au/bundles/TestBundles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Quarx::Audio::AUHost {
namespace {

using namespace Testing::AU;
using testing::HasSubstr;

constexpr char kThrew[] = "the plug-in failed unexpectedly (it threw an exception) ";

void Throw(AudioUnit unit, UInt32 calls) {
    AudioUnitSetProperty(unit, kTestProperty_Throw, kAudioUnitScope_Global, 0, &calls, sizeof calls);
}

/// Renders one block of ones through the processor, and answers the largest magnitude that came out.
float RenderOnes(CAUAudioProcessor& processor) {
    constexpr int kFrames = 64;
    DSP::CDynamicAudioStreams in;
    DSP::CDynamicAudioStreams out;
    DSP::ResizeStreams(in, 2, kFrames);
    DSP::ResizeStreams(out, 2, kFrames);
    for (DSP::CDynamicAudioStream& stream : in)
        std::fill_n(stream.GetBuffer(), kFrames, 1.0f);
    for (DSP::CDynamicAudioStream& stream : out)
        std::fill_n(stream.GetBuffer(), kFrames, 7.0f);
    processor.Process({.inputs = &in, .outputs = &out, .frames = kFrames});
    float loudest = 0;
    for (DSP::CDynamicAudioStream& stream : out) {
        for (int frame = 0; frame < kFrames; ++frame)
            loudest = std::max(loudest, std::abs(stream.GetBuffer()[frame]));
    }
    return loudest;
}

// Whatever a unit throws stays inside the host: the call answers its failure, a block that it did not finish is
// silent, and what fails while the unit is made, gives or takes its state, or is closed, is told with its name.
TEST(AUForeignCalls, AnExceptionOfTheUnitStaysInsideTheHost) {
    InstallTestUnits();
    const std::string bundle = WriteBundle(GetUserComponentsFolder(), "Throwing Units",
                                           {{kAudioUnitType_Effect, kThrowingUnit, "Qtst: Thrower"}}, "Throwing Units");
    {
        const Testing::CRecordedHostingLog log;
        EXPECT_FALSE(InstantiateAUPlugin(Identify(kAudioUnitType_Effect, kThrowingUnit)));
        EXPECT_THAT(log.GetLines(),
                    testing::ElementsAre(HasSubstr("\"Thrower\": the plug-in is refused, since it failed unexpectedly "
                                                   "(it threw an exception) while it was made.")));
    }

    COpenUnit first(kGainUnit);
    Serialization::CMemDataObject state;
    ASSERT_TRUE(first.plugin->SerializeTo(state));
    {
        const Testing::CRecordedHostingLog log;
        COpenUnit open(kGainUnit);
        ASSERT_TRUE(open.plugin);
        Throw(open.Unit(), kThrowInClassInfo | kThrowInUninitialize | kThrowInParameters | kThrowInRender);
        EXPECT_FALSE(open.plugin->DeSerializeFrom(state));
        Serialization::CMemDataObject written;
        EXPECT_FALSE(open.plugin->SerializeTo(written));
        EXPECT_THAT(
            log.GetLines(),
            testing::ElementsAre(HasSubstr("\"Gain\": " + std::string(kThrew) + "while it took its stored state."),
                                 HasSubstr("\"Gain\": " + std::string(kThrew) + "while it gave its state.")));

        CAUAudioProcessor& processor = open.Processor();
        processor.Init(48000, {.maxBlockSize = 64, .ioConfigurationIndex = 1});
        processor.Start();
        EXPECT_EQ(RenderOnes(processor), 0) << "the unit threw in its render, but its block was heard";
        AudioUnitParameterValue value = 0;
        EXPECT_EQ(AudioUnitGetParameter(open.Unit(), kGain, kAudioUnitScope_Global, 0, &value), kUnitThrewErr);
        EXPECT_EQ(AudioUnitSetParameter(open.Unit(), kGain, kAudioUnitScope_Global, 0, 1, 0), kUnitThrewErr);
        open.plugin.reset();
        EXPECT_THAT(log.GetLines().back(), HasSubstr("\"Gain\": " + std::string(kThrew) + "while it was closed."));
    }

    // A view factory that throws leaves the editor closed.
    COpenUnit viewed(kGainUnit);
    Throw(viewed.Unit(), kThrowInView);
    const Platform::TRef<Platform::CView> parent = Platform::Make<Platform::CView>();
    ASSERT_TRUE(viewed.plugin->GetEditor());
    EXPECT_FALSE(viewed.plugin->GetEditor()->Open(parent.Get()));
    EXPECT_TRUE(parent->GetSubviews().empty());

    // Starting a unit that throws as it initialises leaves it passing the block untouched.
    COpenUnit starting(kGainUnit);
    Throw(starting.Unit(), kThrowInInitialize);
    starting.Processor().Init(48000, {.maxBlockSize = 64, .ioConfigurationIndex = 1});
    starting.Processor().Start();
    EXPECT_FALSE(starting.Processor().IsReady());
}

} // namespace
} // namespace Quarx::Audio::AUHost
