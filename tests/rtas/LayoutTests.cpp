/*
 * Checks how a product's channel layouts and name become what the host sees, and how buses, sample
 * rate and latency pass through an open instance. ListTypes links a product and asks for each
 * type's stem formats, so a layout can be compared with the types it yields. The side chain test
 * renders single samples and tells the channels apart by the numbers that arrive.
 */
#include "rtas/RTASProcessGroup.h"
#include "tests/rtas/LinkedProduct.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using Audio::DSP::CProcessInfo;
using testing::ElementsAre;

/// Each type as its id and its two stem formats.
std::vector<std::array<int64_t, 3>> ListTypes(const STestProduct& product) {
    // Linking a product overwrites the shared test product, so each one is opened and gone again
    // before the next.
    SLinkedProduct linked(product);
    std::vector<std::array<int64_t, 3>> types;
    for (const STypeInfo& type : linked.plugIn.GetTypes()) {
        SFicPlugInStemFormats formats;
        linked.plugIn.Call<EntryGetStemFormats>(type.id, 0, &formats);
        types.push_back({type.spec.typeCode, formats.inputFormat, formats.outputFormat});
    }
    return types;
}

TEST(ProcessGroup, OffersATypeForEachLayoutThatTheHostKnows) {
    CProcessInfo several(9, 9);
    for (const int channels : {2, 6, 9})
        several.AddConfiguration(channels, channels);

    using Types = std::vector<std::array<int64_t, 3>>;
    // The layout {2, 0} has no output channels and still gets the format of its input on both
    // sides.
    EXPECT_EQ(ListTypes({.layouts = {2, 0}}), (Types{{0, 1, 1}}));
    // The mono variant adds a type to a plain stereo layout, but not where the layout is mono
    // already or where several are offered.
    EXPECT_EQ(ListTypes({.layouts = {2, 2}, .hasMonoVariant = true}), (Types{{0, 1, 1}, {1, 0, 0}}));
    EXPECT_EQ(ListTypes({.layouts = {1, 1}, .hasMonoVariant = true}), (Types{{0, 0, 0}}));
    EXPECT_EQ(ListTypes({.layouts = several, .hasMonoVariant = true}), (Types{{0, 1, 1}, {1, 6, 6}, {4, 7, 7}}));
    EXPECT_EQ(ListTypes({.layouts = several, .numericTypeIDs = false}),
              (Types{{MakeCode("0000"), 1, 1}, {MakeCode("0010"), 6, 6}, {MakeCode("0011"), 7, 7}}));
}

TEST(ProcessGroup, NamesLoseTheirLayoutSuffixesAndShrinkToFit) {
    const auto names = [](const char* name) {
        const Audio::DSP::CFilterProductInfo info("", name, "", "", "", 0);
        return std::string(QuarxExt::RTASPlugin::CRTASProcessGroup::MakePlugInNames(info).View());
    };
    EXPECT_EQ(names("EQ (Mono)"), "EQ M\nEQ\nEQ\nEQ\nEQ");
    EXPECT_EQ(names("EQ(Stereo)"), "EQ\nEQ\nEQ\nEQ\nEQ");
    // The first four names keep all seven characters; the last is cut to four, whose final one the
    // dot leaves open.
    EXPECT_THAT(names("EQ (Dual)"), testing::MatchesRegex("(EQ Dual\n){4}EQD."));
}

TEST(EffectProcess, SideChainAndAuxiliaryOutputsReachTheFilter) {
    STestProduct product;
    auto& layout = product.layouts.AddConfiguration();
    layout.AddInputBus("Main", 2);
    layout.AddInputBus("Key", 2);
    layout.AddOutputBus("Main", 2);
    layout.AddOutputBus("Mono", 1);
    layout.AddOutputBus("Stereo", 2);
    SLinkedProduct linked(product);
    SOpenInstance instance(linked.plugIn);

    const auto stem = [&](int32_t index) {
        const auto info = instance.Ask<EntryGetStemInfo, SFicPlugInStemInfo>(index);
        return std::tuple(info.format, info.firstChannel, std::string(ViewLengthPrefixedString(info.name.data())));
    };
    // Channels count from 1, after the two of the main bus: the mono output is channel 3 and the
    // stereo output starts at 4.
    EXPECT_EQ(stem(1), std::tuple(kMonoStemFormat, 3, "Mono"));
    EXPECT_EQ(stem(2), std::tuple(kStereoStemFormat, 4, "Stereo"));

    // The probe copies input i to output i, and its last input to the rest.
    const auto render = [&](float main, float key) {
        std::array<float, 4> samples = {9, 9, 9, 9};
        const float* const inputs[] = {&main, nullptr, &key};
        float* const outputs[] = {&samples[0], &samples[1], &samples[2], nullptr, &samples[3]};
        instance.Render(inputs, outputs, 1);
        return samples;
    };
    EXPECT_THAT(render(1, 2), ElementsAre(1, 0, 0, 0));
    instance.SetSideChainConnected(true);
    // The single key input fills both channels of its bus: counted from 0, output 2 copies the
    // first of them and output 4 the last. The right main input, a null pointer, arrives as
    // silence.
    EXPECT_THAT(render(1, 2), ElementsAre(1, 0, 2, 2));
    EXPECT_THAT(render(0, 2), ElementsAre(0, 0, 2, 2)) << "a block with only a key is not silent";
}

TEST(EffectProcess, FollowsTheSampleRateAndReportsTheLatency) {
    SLinkedProduct linked({}, {.sampleRate = 48000, .bufferFrames = kBlockFrames});
    SOpenInstance instance(linked.plugIn);
    EXPECT_EQ(instance.GetFilter().GetSampleRate(), 48000);
    instance.SetControlText(CProbeFilter::kGain, "2");

    {
        const Audio::Plugin::CAudioPluginInternals::CBlockScope exclusive(instance.core);
        instance.GetFilter().SetLatency(7);
    }
    // The gain and the latency set before have to survive the change of rate: 0.25 times 2 is
    // still 0.5.
    linked.plugIn.SetSampleRate(96000);
    EXPECT_EQ(instance.GetFilter().GetSampleRate(), 96000);
    EXPECT_EQ(instance.GetDelaySamples(), 7);
    EXPECT_EQ(instance.RenderConstant(0.25f), 0.5f);
}

} // namespace
} // namespace Quarx::Testing
