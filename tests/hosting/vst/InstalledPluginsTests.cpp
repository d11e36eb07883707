// Plug-ins that we did not write, from the system's own package of them: their shared objects export "main".
#include "hosting/vst/VSTHost.h"

#include "hosting/vst/VSTPluginAdapter.h"
#include "tests/hosting/vst/VSTTestSupport.h"
#include "tests/support/EventCounter.h"
#include "tests/support/allocation/AllocationCounter.h"

#include <cmath>
#include <numbers>

namespace Quarx::Audio::VSTHost {
namespace {

using Testing::CTestBlock;

// Ends with a slash because PathOf simply appends the file name.
constexpr const char* kFolder = "/usr/lib/vst/";
constexpr double kSampleRate = 48000;
constexpr int kFrames = 512;

std::string PathOf(const char* file) {
    return std::string(kFolder) + file;
}

std::unique_ptr<CVSTPluginAdapter> LoadInstalled(const char* file) {
    return Testing::LoadInstalledPlugin(PathOf(file), kSampleRate, kFrames);
}

// A missing name fails the test without ending it; the search then answers 0 so that the caller
// has an index to go on with.
int FindParam(Plugin::IAudioProcessor& processor, const char* name) {
    const auto& params = processor.GetConstParams();
    for (int index = 0; index < params.GetCount(); ++index) {
        if (std::string_view(params[index].GetInfo().GetName()) == name)
            return index;
    }
    ADD_FAILURE() << name;
    return 0;
}

/// The level of the last of some blocks of a sine, after the plug-in has settled.
double RenderSineLevel(Plugin::IAudioProcessor& processor, double frequency) {
    CTestBlock in(2, kFrames);
    CTestBlock out(2, kFrames);
    double level = 0;
    // The frame count runs on from block to block, so the sine has no jump at a block's edge that
    // would add other frequencies. 40 blocks are 20480 frames, about 0.43 seconds.
    for (int block = 0, frame = 0; block < 40; ++block) {
        for (int index = 0; index < kFrames; ++index, ++frame) {
            const auto sample =
                static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * frequency * frame / kSampleRate));
            in.At(0, index) = sample;
            in.At(1, index) = sample;
        }
        processor.Process({.inputs = &in.Streams(), .outputs = &out.Streams(), .frames = kFrames});
        // Starting again for each block leaves the peak of the last one only. At 40 Hz a period
        // has 1200 frames, more than a block, but the last block's input spans periods 16.64 to
        // 17.07 and so contains the trough at 16.75.
        level = 0;
        for (int index = 0; index < kFrames; ++index)
            level = std::max(level, static_cast<double>(std::fabs(out.At(0, index))));
    }
    return level;
}

TEST(InstalledPlugins, AreListedAndLoadedFromFilesAndFolders) {
    // The listed name is the file's name without its ending, while the product name comes from the
    // loaded plug-in: "3BandEQ-vst" against "3 Band EQ".
    const struct {
        const char* file;
        const char* listed;
        const char* name;
        int inputs;
        int outputs;
        int params;
    } cases[] = {{"3BandEQ-vst.so", "3BandEQ-vst", "3 Band EQ", 2, 2, 6},
                 {"Kars-vst.so", "Kars-vst", "Kars", 0, 1, 3},
                 {"MVerb-vst.so", "MVerb-vst", "MVerb", 2, 2, 9},
                 {"ProM.vst", "ProM", "ProM", 2, 2, 0}};
    for (const auto& [file, listed, name, inputs, outputs, params] : cases) {
        const auto entries = EnumerateVSTBundle(PathOf(file).c_str());
        // Ends the test on a wrong count, since the next lines read the first entry.
        ASSERT_EQ(entries.size(), 1u) << file;
        EXPECT_EQ(entries[0].id, 0);
        EXPECT_STREQ(entries[0].name, listed);

        const auto adapter = LoadInstalled(file);
        ASSERT_TRUE(adapter);
        EXPECT_STREQ(adapter->GetProductInfo().GetName(), name);
        auto& processor = adapter->GetAudioProcessor();
        EXPECT_EQ(processor.GetProcessInfo().GetInputs().GetCount(), inputs) << file;
        EXPECT_EQ(processor.GetProcessInfo().GetOutputs().GetCount(), outputs) << file;
        EXPECT_EQ(processor.GetConstParams().GetCount(), params) << file;
    }
}

TEST(InstalledPlugins, AnEqualiserLowersABandAndTellsOfTheChange) {
    const auto adapter = LoadInstalled("3BandEQ-vst.so");
    auto& processor = adapter->GetAudioProcessor();
    const int low = FindParam(processor, "Low");
    EXPECT_STREQ(processor.GetConstParams()[low].GetInfo().GetUnit(), "dB");
    // At its default setting the equaliser passes the sine at its own amplitude of 0.5, which
    // makes this level the reference for both checks below.
    const double flat = RenderSineLevel(processor, 100);
    EXPECT_NEAR(flat, 0.5, 0.05);

    // Attached just before the change, so that nothing announced while loading is counted.
    Testing::CEventCounter changes(processor.GetConstParams()[low].GetValueChangedEvent());
    processor.SetParamValue(low, 0);
    EXPECT_EQ(changes.Take(), 1);
    // 40 Hz lies deep in the lowered band and must lose more than half of its level; 10000 Hz lies
    // far above it and must keep its own.
    EXPECT_LT(RenderSineLevel(processor, 40), flat / 2);
    EXPECT_NEAR(RenderSineLevel(processor, 10000), flat, 0.05) << "the high band keeps its level";
}

TEST(InstalledPlugins, ASynthesizerSoundsOnANote) {
    const auto adapter = LoadInstalled("Kars-vst.so");
    auto& processor = adapter->GetAudioProcessor();
    EXPECT_EQ(adapter->GetProductInfo().GetCategory(), 7);
    CTestBlock out(1, kFrames);
    const auto peak = [&] {
        float level = 0;
        for (int index = 0; index < kFrames; ++index)
            level = std::max(level, std::fabs(out.At(0, index)));
        return level;
    };
    // A block without events comes first: its silence shows that the sound below comes from the
    // note. The plug-in has no inputs, so none are given.
    processor.Process({.outputs = &out.Streams(), .frames = kFrames});
    EXPECT_EQ(peak(), 0);

    const auto note = Testing::MakeNotes({16}, 57);
    processor.Process({.outputs = &out.Streams(), .frames = kFrames, .midiEvents = &note});
    float loudest = peak();
    // The note may take a while to build up, so the loudest of five blocks counts, 2560 frames or
    // about 53 milliseconds.
    for (int block = 0; block < 4; ++block) {
        processor.Process({.outputs = &out.Streams(), .frames = kFrames});
        loudest = std::max(loudest, peak());
    }
    EXPECT_GT(loudest, 0.01f);
}

TEST(InstalledPlugins, RenderWithoutAllocating) {
    const auto adapter = LoadInstalled("3BandEQ-vst.so");
    auto& processor = adapter->GetAudioProcessor();
    CTestBlock contiguousIn(2, kFrames);
    CTestBlock contiguousOut(2, kFrames);
    CTestBlock interleavedIn(2, kFrames, true);
    CTestBlock interleavedOut(2, kFrames, true);
    // One channel into a stereo plug-in, at half the block size, so that the spreading of a single
    // stream and a shorter block are counted as well.
    CTestBlock mono(1, kFrames / 2);
    CTestBlock silent(2, kFrames / 2);
    Testing::CMIDIRecorder target;
    const auto render = [&](CTestBlock& in, CTestBlock& out) {
        processor.Process(
            {.inputs = &in.Streams(), .outputs = &out.Streams(), .frames = in.Frames(), .midiTarget = &target});
    };
    // Rendered before the counter exists, so that work done once at the first block is not
    // counted. The interleaved and the mono blocks get no such start: their first rendering must
    // not allocate either.
    render(contiguousIn, contiguousOut);

    const Testing::CAllocationCounter allocations;
    for (int block = 0; block < 10; ++block) {
        render(contiguousIn.FillRamp(), contiguousOut);
        render(interleavedIn.FillRamp(), interleavedOut);
        render(mono, silent);
        // Switches after every round, so the rounds alternate: the first is rendered by the
        // plug-in, the second is bypassed, and the switching itself is counted too.
        processor.SetBypass(block % 2 == 0);
    }
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(InstalledPlugins, TheirStateComesBackInNewInstances) {
    for (const char* file : {"3BandEQ-vst.so", "MVerb-vst.so", "Kars-vst.so"}) {
        std::string xml;
        std::vector<double> values;
        {
            const auto adapter = LoadInstalled(file);
            auto& params = adapter->GetAudioProcessor().GetParams();
            for (int index = 0; index < params.GetCount(); ++index) {
                // Gives each parameter a value of its own, away from both ends of the range, so
                // that exchanged parameters would show. With three parameters these are 0.125,
                // 0.375 and 0.625.
                params[index].SetValue(0.125 + 0.75 * index / params.GetCount());
                // Reads the value back instead of keeping the one set, since a plug-in may round
                // what it is given.
                values.push_back(params[index].GetValue());
            }
            xml = Testing::ToXml(*adapter);
        }
        // The first instance is gone by now, so the XML is the only thing that can carry the
        // values over.
        const auto restored = LoadInstalled(file);
        EXPECT_TRUE(Testing::ReadXml(*restored, xml)) << file << xml;
        const auto& params = restored->GetAudioProcessor().GetConstParams();
        for (int index = 0; index < params.GetCount(); ++index)
            EXPECT_NEAR(params[index].GetValue(), values[static_cast<std::size_t>(index)], 1e-3) << file << index;
    }
}

} // namespace
} // namespace Quarx::Audio::VSTHost
