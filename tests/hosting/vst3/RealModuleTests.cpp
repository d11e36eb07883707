// Modules that we did not write: the packaged ones of a set of free plug-ins.

#include "foundation/serialization/XmlDataObject.h"
#include "hosting/vst3/VST3Module.h"
#include "hosting/vst3/VST3PluginAdapter.h"
#include "tests/audio/Signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>

using namespace Quarx;
using namespace Quarx::Audio::VST3Host;

namespace {

constexpr double kSampleRate = 48000;
// Used both as the largest block promised to Init and as the length that RenderSine renders, so
// the two can't drift apart.
constexpr int kBlockFrames = 512;

// These tests need the plug-ins installed in the system's folder; without them the loads answer
// null.
std::string BundlePath(const char* name) {
    return std::string("/usr/lib/vst3/") + name + ".vst3";
}

// Loads the first class that the bundle lists and sets it up, ready to render. Answers null if the
// bundle lists no class or the class can't be made, so callers assert the result first.
std::unique_ptr<CVST3PluginAdapter> LoadFirstClass(const char* name) {
    const auto classes = EnumerateVST3Bundle(BundlePath(name).c_str());
    if (classes.empty())
        return nullptr;
    auto plugin = InstantiateVST3Plugin(BundlePath(name).c_str(), classes[0].classId);
    if (plugin)
        plugin->GetAudioProcessor().Init(kSampleRate, {.maxBlockSize = kBlockFrames});
    return plugin;
}

// Compares whole names, case included, and answers the first match, or null if there is none. The
// parameter belongs to the processor, so the pointer is of no use after the plug-in is gone.
DataModel::ICaptureParam* FindParam(Audio::Plugin::IAudioProcessor& processor, std::string_view name) {
    auto& params = processor.GetParams();
    for (int index = 0; index < params.GetCount(); ++index) {
        if (name == params[index].GetInfo().GetName())
            return &params[index];
    }
    return nullptr;
}

/// Plays a sine through the plug-in for a while, and answers the RMS of the output's last block.
double RenderSine(Audio::Plugin::IAudioProcessor& processor, double frequency, float amplitude, int blocks = 24) {
    // One buffer serves all blocks, so at the end it holds the last one. The blocks before it give
    // filters and envelopes time to settle: 24 * 512 frames are 0.256 seconds.
    Testing::SBuffers in(Testing::Channels(1, Testing::Samples(kBlockFrames)));
    Testing::SBuffers out(Testing::Channels(1, Testing::Samples(kBlockFrames)));
    // Counts on across the blocks, which keeps the sine's phase continuous. Starting at 0 in each
    // block would put a jump at its edges and spread energy to other frequencies.
    long frame = 0;
    for (int block = 0; block < blocks; ++block) {
        for (float& sample : in.channels[0])
            sample = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * frame++ / kSampleRate));
        processor.Process({.inputs = &in.streams, .outputs = &out.streams, .frames = kBlockFrames});
    }
    double sum = 0;
    for (float sample : out.channels[0])
        sum += sample * sample;
    // A block seldom holds whole periods (at 1000 Hz it has about 10.7), so this comes close to
    // the true RMS without meeting it, and callers compare with a tolerance.
    return std::sqrt(sum / kBlockFrames);
}

// For a sine the RMS is the peak divided by the square root of two: 0.1 gives about 0.0707.
double RMSOfSine(float amplitude) {
    return amplitude / std::numbers::sqrt2;
}

} // namespace

// Each bundle lists exactly one audio class, named like the bundle itself, and the id from that
// list is what makes the instance.
TEST(RealModules, TheirAudioClassesAreListedAndDescribed) {
    for (const char* name : {"ZamEQ2", "ZamComp", "ZamDelay"}) {
        const auto classes = EnumerateVST3Bundle(BundlePath(name).c_str());
        ASSERT_EQ(classes.size(), 1u) << name;
        EXPECT_STREQ(classes[0].name, name);
        const auto plugin = InstantiateVST3Plugin(BundlePath(name).c_str(), classes[0].classId);
        ASSERT_TRUE(plugin) << name;
        EXPECT_STREQ(plugin->GetProductInfo().GetName(), name);
        EXPECT_STRNE(plugin->GetProductInfo().GetManufacturer(), "");
        EXPECT_GT(plugin->GetAudioProcessor().GetParams().GetCount(), 0);
        // Their views live in X11 windows, not in views of ours.
        EXPECT_FALSE(plugin->GetEditor());
    }
}

// Values are set and read in the parameter's own unit. VST3 carries them as 0 to 1, so on a linear
// scale 12 dB between -50 and 20 travels as 62 / 70, and the comparison allows for rounding on the
// way.
TEST(RealModules, ParametersTakePlainValuesAndShowTheirTexts) {
    const auto plugin = LoadFirstClass("ZamEQ2");
    ASSERT_TRUE(plugin);
    DataModel::ICaptureParam* boost = FindParam(plugin->GetAudioProcessor(), "Boost/Cut 1");
    ASSERT_TRUE(boost);
    EXPECT_DOUBLE_EQ(boost->GetInfo().GetMin(), -50);
    EXPECT_DOUBLE_EQ(boost->GetInfo().GetMax(), 20);
    EXPECT_STREQ(boost->GetInfo().GetUnit(), "dB");
    boost->SetValue(12);
    EXPECT_NEAR(boost->GetValue(), 12, 1e-6);
    // Just the leading digits are compared, because decimals and anything after them are up to the
    // plug-in.
    EXPECT_EQ(boost->GetInfo().GetValueToText().GetText(12).substr(0, 2), "12");
}

TEST(RealModules, AnEqualiserBoostsTheBandThatItIsSetTo) {
    const auto plugin = LoadFirstClass("ZamEQ2");
    ASSERT_TRUE(plugin);
    auto& processor = plugin->GetAudioProcessor();
    // Measured with the settings the plug-in starts with, which must leave the tone as it is,
    // within 5 percent. It is also the reference for the boosted level.
    const double flat = RenderSine(processor, 1000, 0.1f);
    EXPECT_NEAR(flat / RMSOfSine(0.1f), 1, 0.05);

    FindParam(processor, "Frequency 1")->SetValue(1000);
    FindParam(processor, "Boost/Cut 1")->SetValue(12);
    const double boosted = RenderSine(processor, 1000, 0.1f);
    // A boost of 12 dB is a factor of 10^(12 / 20), about 3.98. Dividing by the measured flat
    // level, not the ideal one, cancels the error of the partial period.
    EXPECT_NEAR(boosted / flat, std::pow(10, 12 / 20.0), 0.5);
}

TEST(RealModules, ACompressorReducesALoudSignal) {
    const auto plugin = LoadFirstClass("ZamComp");
    ASSERT_TRUE(plugin);
    auto& processor = plugin->GetAudioProcessor();
    FindParam(processor, "Threshold")->SetValue(-40);
    FindParam(processor, "Ratio")->SetValue(20);
    // The peak of 0.9 is about 39 dB above the threshold, and a ratio of 20 leaves about 2 dB of
    // that. 48 blocks, about half a second, give the compressor time to get there.
    const double compressed = RenderSine(processor, 440, 0.9f, 48);
    EXPECT_LT(compressed, RMSOfSine(0.9f) / 4);
    // Without this a silent plug-in would pass as a very strong compressor.
    EXPECT_GT(compressed, 0);
}

TEST(RealModules, TheirStateRestoresIntoANewInstance) {
    const auto first = LoadFirstClass("ZamEQ2");
    ASSERT_TRUE(first);
    FindParam(first->GetAudioProcessor(), "Frequency 1")->SetValue(2000);
    FindParam(first->GetAudioProcessor(), "Boost/Cut 1")->SetValue(-20);
    // Comes before the state is taken, because the render also hands the two new values to the
    // plug-in's audio side.
    const double expected = RenderSine(first->GetAudioProcessor(), 2000, 0.1f);
    Serialization::CXmlDataObject xml("State");
    ASSERT_TRUE(first->SerializeTo(xml));

    const auto second = LoadFirstClass("ZamEQ2");
    ASSERT_TRUE(second);
    ASSERT_TRUE(second->DeSerializeFrom(xml));
    // Nothing is set on the second instance, so its values and its sound can come from the
    // restored state alone.
    auto& processor = second->GetAudioProcessor();
    EXPECT_NEAR(FindParam(processor, "Frequency 1")->GetValue(), 2000, 1e-3);
    EXPECT_NEAR(FindParam(processor, "Boost/Cut 1")->GetValue(), -20, 1e-6);
    EXPECT_NEAR(RenderSine(processor, 2000, 0.1f), expected, expected * 0.01);
    // Guards the comparison above: a cut of 20 dB leaves a tenth of the level, whereas two
    // instances that both ignored their settings would agree too, but at full level.
    EXPECT_LT(expected, RMSOfSine(0.1f) / 5);
}
