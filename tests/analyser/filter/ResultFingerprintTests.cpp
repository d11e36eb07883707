#include "analyser/filter/OrbalynMulti.h"
#include "audio/streams/AudioStreams.h"
#include "math/tables/LUTFunction.h"
#include "tests/support/analyser/FilterPlayer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

// Pins every bit that the analyser publishes: a faster analysis must give the same curves, not merely close ones.

namespace PluginsFilters {
namespace {

using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;
using LevelCurve = Quarx::Math::TLUTFunction<Quarx::Core::TSplineTable<double>>;

constexpr double kSeconds = 0.25;
constexpr double kPublishesPerSecond = 50;

/// FNV-1a over 64 bits.
class CHash {
public:
    void Add(uint64_t word) {
        for (int byte = 0; byte < 8; ++byte) {
            m_value ^= (word >> (8 * byte)) & 0xff;
            m_value *= 0x100000001b3;
        }
    }
    uint64_t Get() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325;
};

/// Each curve's values and whether it was flagged, at one publish.
void AddPublish(COrbalynMulti& filter, CHash& hash) {
    IDirtyFlags& flags = filter.GetOutputCurvesDirtyFlags();
    for (const ECurve curve : {kInstant, kMaximum, kAverage}) {
        const auto& table = dynamic_cast<const LevelCurve&>(filter.GetOutputCurves().GetValue(curve)).GetTable();
        for (int position = 0; position < table.GetCount(); ++position)
            hash.Add(std::bit_cast<uint64_t>(table.GetValue(position)));
        hash.Add(flags.GetAt(curve).IsDirty());
        flags.GetAt(curve).Clear();
    }
}

struct Run {
    double sampleRate;
    EPanLaw law;
    double precision;
    int blockSize;
};

/// Plays the signal in blocks and publishes as the plug-in core does, after the block that completes a period.
void Play(const Run& run, StereoSignal signal, CHash& hash) {
    COrbalynMulti filter;
    filter.Init(run.sampleRate, {.reset = true});
    CFilterProperties properties;
    properties.ResizeAndReset(filter);
    properties.GetParamsValues().SetValue(kPanLaw, static_cast<double>(run.law));
    properties.GetParamsValues().SetValue(kPrecision, run.precision);
    // At one rate the maximum starts again and the curves jump up and fall to nothing within a few hops, so that
    // every branch of holding and following is pinned.
    if (run.sampleRate > 48000) {
        properties.GetParamsValues().SetValue(kPeakReset, 0.1);
        properties.GetParamsValues().SetValue(kAttack, 0);
        properties.GetParamsValues().SetValue(kRelease, 1);
    }
    filter.SetProperties(properties);

    CFilterPlayer(filter, run.sampleRate, kPublishesPerSecond).Play(signal, run.blockSize, [&] {
        AddPublish(filter, hash);
    });
}

StereoSignal Panned(int frames) {
    return PannedSine(EPanLaw::kCosine, 0.3, 0.5, frames);
}

/// Noise with the given sample now in the left channel, now in the right, now in both.
StereoSignal Sprinkled(int frames, float sample) {
    StereoSignal signal = WhiteNoise(frames);
    for (int frame = 0; frame < frames; frame += 7) {
        const int turn = frame / 7 % 3;
        if (turn != 1)
            signal.left[frame] = sample;
        if (turn != 0)
            signal.right[frame] = sample;
    }
    return signal;
}

uint64_t Fingerprint(const std::function<StereoSignal(int)>& make) {
    CHash hash;
    for (const double sampleRate : {44100.0, 96000.0}) {
        const StereoSignal signal = make(static_cast<int>(kSeconds * sampleRate));
        for (const EPanLaw law : {EPanLaw::kPowerCosine, EPanLaw::kCosine, EPanLaw::kLinear})
            for (const double precision : {0.0, 50.0, 75.0, 100.0})
                for (const int blockSize : {1, 64, 4096})
                    Play({sampleRate, law, precision, blockSize}, signal, hash);
    }
    return hash.Get();
}

/// Noise at this level.
StereoSignal Quieter(int frames, float gain) {
    StereoSignal signal = WhiteNoise(frames);
    for (int frame = 0; frame < frames; ++frame) {
        signal.left[frame] *= gain;
        signal.right[frame] *= gain;
    }
    return signal;
}

/// Stretches of noise at two levels with silence, skipped frames, the three triggers and the peak reset between them,
/// published at rates that fall between the hops and within them, so that every way in which the maximum and the
/// average carry over from one hop and one publish to the next is pinned.
uint64_t HistoryFingerprint() {
    constexpr double kSampleRate = 48000;
    CHash hash;
    for (const double publishesPerSecond : {30.0, 50.0, 210.0})
        for (const int blockSize : {64, 512, 4096}) {
            COrbalynMulti filter;
            filter.Init(kSampleRate, {.reset = true});
            CFilterProperties properties;
            properties.ResizeAndReset(filter);
            filter.SetProperties(properties);
            const auto set = [&](EParam param, double value) {
                properties.GetParamsValues().SetValue(param, value);
                filter.SetProperties(properties);
            };
            CFilterPlayer player(filter, kSampleRate, publishesPerSecond);
            const auto play = [&](StereoSignal signal) {
                player.Play(signal, blockSize, [&] { AddPublish(filter, hash); });
            };
            CAudioStreams outputs;
            play(WhiteNoise(4700));
            play(Quieter(2900, 0));
            play(Quieter(3100, 0.5f));
            filter.ProcessSilence({.outputs = &outputs, .frames = 1300});
            set(kResetAverage, 1);
            play(Quieter(2300, 0.25f));
            set(kResetPeak, 1);
            play(WhiteNoise(1900));
            set(kPeakReset, 0.05);
            play(Quieter(7300, 0.5f));
            set(kPeakReset, 0);
            set(kSync, 1);
            play(WhiteNoise(2500));
            set(kResetAverage, 0);
            play(Quieter(1700, 0));
            play(WhiteNoise(900));
        }
    return hash.Get();
}

/// Runs the analysis on the loops for one instruction set, and on the widest again afterwards. A processor without
/// the instruction set refuses it and keeps the baseline loops, whose results must be the same.
class AnalyserFingerprint : public testing::TestWithParam<EInstructionSet> {
protected:
    void SetUp() override {
        if (!ChooseAnalysisLoops(GetParam())) {
            ASSERT_EQ(&GetAnalysisLoops(), &GetBaselineLoops());
        }
    }
    void TearDown() override {
        if (!ChooseAnalysisLoops(EInstructionSet::kAvx2))
            ChooseAnalysisLoops(EInstructionSet::kBaseline);
    }
};

INSTANTIATE_TEST_SUITE_P(EachInstructionSet, AnalyserFingerprint,
                         testing::Values(EInstructionSet::kBaseline, EInstructionSet::kAvx2),
                         [](const auto& info) { return info.param == EInstructionSet::kAvx2 ? "Avx2" : "Baseline"; });

TEST_P(AnalyserFingerprint, EveryPublishedCurveKeepsItsBits) {
    const struct {
        const char* name;
        std::function<StereoSignal(int)> make;
        uint64_t fingerprint;
    } cases[] = {
        // A change here is a change in what users see, however small.
        {"noise", WhiteNoise, 0xea199d79674ca9e2},
        {"mono", MonoNoise, 0xcf33a70ea3f57589},
        {"hard left", HardLeftNoise, 0x7b7215c410cf2b41},
        {"panned sine", Panned, 0xe34d47ae940d0965},
        {"NaN", [](int frames) { return Sprinkled(frames, std::numeric_limits<float>::quiet_NaN()); },
         0x54ae5a84be09d585},
        {"1e30", [](int frames) { return Sprinkled(frames, 1e30f); }, 0x2a418ed44c611d95},
        {"-0", [](int frames) { return Sprinkled(frames, -0.0f); }, 0x3f837e09ace027fd},
    };
    for (const auto& [name, make, fingerprint] : cases) {
        const uint64_t actual = Fingerprint(make);
        EXPECT_EQ(actual, fingerprint) << name << std::hex << ": 0x" << actual;
    }
}

TEST_P(AnalyserFingerprint, TheHistoryCurvesKeepTheirBitsAcrossPausesAndTriggers) {
    const uint64_t actual = HistoryFingerprint();
    EXPECT_EQ(actual, 0x664910ac9324b475u) << std::hex << "0x" << actual;
}

} // namespace
} // namespace PluginsFilters
