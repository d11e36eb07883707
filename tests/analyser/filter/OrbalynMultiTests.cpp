/*
 * Plays synthetic stereo signals through the analyser and checks the instant, maximum and average
 * curves, and the zones, that it publishes. CBench owns the filter with its properties and
 * streams: Set hands over a changed parameter, Play, PlaySine and Pause push frames and then
 * publish, and At and Values read the result. A parameter must therefore be set before the audio
 * it should act on, and a curve shows nothing new until the next publish. Tests that need their
 * own streams or publishing rhythm go through Filter() and publish themselves.
 */
#include "analyser/filter/OrbalynMulti.h"
#include "audio/streams/AudioStreams.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/analyser/FilterPlayer.h"
#include "tests/support/analyser/StereoSignal.h"

#include <gtest/gtest.h>

#include <cmath>

namespace PluginsFilters {
namespace {

using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;

// The distance between neighbouring points of a curve: point i lies at (i - kCentrePosition) *
// kStep, with 0 in the centre and the speakers at -1 and 1.
constexpr double kStep = 1.0 / kStepsPerUnit;

/// Drives the filter as the plug-in core does, and reads only what it publishes.
class CBench {
public:
    // Init comes first, as the properties take their layout from the filter. They are not handed
    // over until the first Set.
    explicit CBench(double sampleRate = 48000) : m_sampleRate(sampleRate) {
        m_filter.Init(sampleRate, {.reset = true});
        m_properties.ResizeAndReset(m_filter);
    }

    // Keeps the values set before, since the whole set is handed over again with this one changed.
    void Set(EParam param, double value) {
        m_properties.GetParamsValues().SetValue(param, value);
        m_filter.SetProperties(m_properties);
    }

    // The last block takes what is left: 10000 frames in blocks of 4096 are played as 4096, 4096
    // and 1808. Publishing waits until after the last block, so the block size does not change how
    // often it happens.
    void Play(StereoSignal& signal, int blockSize = 512) {
        for (int start = 0; start < signal.GetFrames(); start += blockSize) {
            const int frames = std::min(blockSize, signal.GetFrames() - start);
            float* const buffers[] = {&signal.left[start], &signal.right[start]};
            m_inputs.SetBuffers(buffers, frames);
            m_filter.Process({.inputs = &m_inputs, .outputs = &m_outputs, .frames = frames});
        }
        m_filter.PublishOutputs();
    }

    // The law shapes the signal alone. The filter must be given the same one through kPanLaw for
    // the peak to land at this position.
    void PlaySine(double position, double amplitude, double seconds, EPanLaw law = EPanLaw::kCosine) {
        StereoSignal signal = PannedSine(law, position, amplitude, Frames(seconds));
        Play(signal);
    }

    // Even a pause of 0 seconds calls the filter and publishes, which lets a changed parameter act
    // without any time passing.
    void Pause(double seconds) {
        m_filter.ProcessSilence({.outputs = &m_outputs, .frames = Frames(seconds)});
        m_filter.PublishOutputs();
    }

    double At(ECurve curve, double position) const {
        return m_filter.GetOutputCurves().GetValue(curve).Evaluate(position);
    }

    std::vector<double> Values(ECurve curve) const {
        std::vector<double> values;
        for (int index = 0; index < kPositionCount; ++index)
            values.push_back(At(curve, (index - kCentrePosition) * kStep));
        return values;
    }

    COrbalynMulti& Filter() { return m_filter; }

private:
    // Rounds, because a product that falls just short of a whole number would lose a frame if it
    // were cut off.
    int Frames(double seconds) const { return static_cast<int>(std::lround(seconds * m_sampleRate)); }

    double m_sampleRate;
    COrbalynMulti m_filter;
    CFilterProperties m_properties;
    CAudioStreams m_inputs{2};
    CAudioStreams m_outputs;
};

TEST(Analyser, APannedSinePeaksAtItsPositionAndAmplitudeUnderEveryLaw) {
    for (const EPanLaw law : {EPanLaw::kPowerCosine, EPanLaw::kCosine, EPanLaw::kLinear}) {
        for (const double position : {-1.0, -0.5, 0.0, 0.3, 1.0}) {
            SCOPED_TRACE(testing::Message() << "law " << static_cast<int>(law) << ", position " << position);
            CBench bench;
            bench.Set(kPanLaw, static_cast<int>(law));
            bench.PlaySine(position, 0.4, 0.2, law);

            const std::vector<double> values = bench.Values(kInstant);
            const auto peak = std::ranges::max_element(values);
            // Turns the index of the highest point back into a position. Half a step of tolerance
            // asks for the point nearest to the source.
            EXPECT_NEAR((peak - values.begin() - kCentrePosition) * kStep, position, kStep / 2);
            EXPECT_NEAR(*peak, 0.4, 1e-4);
        }
    }
}

// Each turn lasts 2 ms, or 96 frames, far too short for a curve to settle on one source. Both must
// still show their full amplitude, with exactly nothing between them.
TEST(Analyser, TwoSourcesThatAlternateGiveTwoPeaks) {
    CBench bench;
    for (int turn = 0; turn < 50; ++turn) {
        bench.PlaySine(-0.6, 0.5, 0.002);
        bench.PlaySine(0.4, 0.25, 0.002);
    }
    EXPECT_NEAR(bench.At(kInstant, -0.6), 0.5, 1e-3);
    EXPECT_NEAR(bench.At(kInstant, 0.4), 0.25, 1e-3);
    EXPECT_EQ(bench.At(kInstant, -0.1), 0);
}

// Both phases last one time constant: 200 ms of rise bring 0.5 to 0.316, and 500 ms of fall bring
// that to 0.116. Two sample rates show that the times count in seconds and not in frames.
TEST(Analyser, RiseAndFallMatchTheirTimeConstants) {
    for (const double sampleRate : {44100.0, 96000.0}) {
        CBench bench(sampleRate);
        bench.Set(kAttack, 200);
        bench.Set(kRelease, 500);
        bench.PlaySine(0, 0.5, 0.2);
        const double risen = bench.At(kInstant, 0);
        EXPECT_NEAR(risen, 0.5 * (1 - std::exp(-1)), 1e-4) << sampleRate;
        bench.Pause(0.5);
        EXPECT_NEAR(bench.At(kInstant, 0), risen * std::exp(-1), 1e-4) << sampleRate;
        // After 60 time constants a pure exponential would still stand near 1e-27, so the exact 0
        // below needs the filter to end the fall itself.
        bench.Pause(30);
        EXPECT_EQ(bench.At(kInstant, 0), 0) << "a fall ends at zero, not in denormals";
    }
}

TEST(Analyser, TheBlockSizeChangesNothing) {
    StereoSignal noise = WhiteNoise(10000);
    CBench reference;
    reference.Play(noise, 4096);
    // Two empty curves would be equal as well, so the reference must first show that it holds
    // something.
    ASSERT_GT(reference.At(kAverage, 0), 0.1);
    for (const int blockSize : {1, 64, 480}) {
        CBench bench;
        bench.Play(noise, blockSize);
        for (const ECurve curve : {kInstant, kMaximum, kAverage})
            EXPECT_EQ(bench.Values(curve), reference.Values(curve)) << blockSize;
    }
}

TEST(Analyser, TheCurvesAtTheEndOfAPassDoNotDependOnTheBlockSizeOrWhenTheyWerePublished) {
    // Three seconds of a sine, published at the plug-in core's rhythm: after the block that completes each fiftieth
    // of a second, which falls at other samples for each block size, and once more at the end.
    constexpr int kFrames = 3 * 48000;
    const auto play = [&](int blockSize) {
        CBench bench;
        StereoSignal sine = PannedSine(EPanLaw::kCosine, -0.4, 0.5, kFrames);
        CFilterPlayer(bench.Filter(), 48000).Play(sine, blockSize);
        bench.Filter().PublishOutputs();
        // Filled in the order of the loop below and later indexed with kAverage, so that order
        // must follow the values of the enumerators.
        std::vector<std::vector<double>> curves;
        for (const ECurve curve : {kInstant, kMaximum, kAverage})
            curves.push_back(bench.Values(curve));
        return curves;
    };
    const std::vector<std::vector<double>> reference = play(512);
    ASSERT_GT(reference[kAverage][kCentrePosition - 40], 0.1);
    for (const int blockSize : {1, 17, 64, 4096, 65536})
        EXPECT_EQ(play(blockSize), reference) << blockSize;
}

// The two streams read one buffer at offsets 0 and 1 with a stride of 2, so frame f lies at 2f and
// 2f + 1. The size counts floats, 6000 for 3000 frames. One side plays blocks of 700 and the other
// a single block, so equality also leans on the block size not mattering.
TEST(Analyser, InterleavedInputGivesWhatSeparateChannelsGive) {
    StereoSignal noise = WhiteNoise(3000);
    CBench separate;
    separate.Play(noise, 700);
    std::vector<float> interleaved;
    for (int frame = 0; frame < noise.GetFrames(); ++frame)
        interleaved.insert(interleaved.end(), {noise.left[frame], noise.right[frame]});

    CBench bench;
    const int size = static_cast<int>(interleaved.size());
    CAudioStream streams[] = {CAudioStream(interleaved.data(), size, 0, 2),
                              CAudioStream(interleaved.data(), size, 1, 2)};
    CAudioStreams inputs(2, streams, false);
    CAudioStreams outputs;
    bench.Filter().Process({.inputs = &inputs, .outputs = &outputs, .frames = noise.GetFrames()});
    bench.Filter().PublishOutputs();
    ASSERT_GT(separate.At(kAverage, 0), 0.1);
    for (const ECurve curve : {kInstant, kMaximum, kAverage})
        EXPECT_EQ(bench.Values(curve), separate.Values(curve)) << curve;
}

TEST(Analyser, PrecisionThresholdsAndGainShapeTheInstantCurve) {
    // The signal: 0.1 (-20 dB) in the centre, taking turns with 0.001 (-60 dB) at 0.8.
    const struct {
        EParam param;
        double value;
        double position;
        double level;
    } cases[] = {
        {kPrecision, 0, 0, 0.1},           {kPrecision, 0, 0.125, 0.05},
        {kPrecision, 0, -0.25, 0},         {kPrecision, 100, 0, 0.1},
        {kPrecision, 100, kStep, 0},       {kAbsoluteThreshold, -61, 0.8, 0.001},
        {kAbsoluteThreshold, -59, 0.8, 0}, {kRelativeThreshold, -41, 0.8, 0.001},
        {kRelativeThreshold, -39, 0.8, 0}, {kGain, 6.0206, 0, 0.2},
        {kGain, -40, 0.8, 0.00001},        {kGain, 40, 0, 1},
    };
    // A fresh bench per case leaves the other parameters at their initial values. The quiet source
    // lies at -60 dB, so an absolute threshold of -61 keeps it and -59 drops it; it is 40 dB below
    // the loud one, so the relative threshold turns between -41 and -39. A gain of 6.0206 dB
    // doubles 0.1 to 0.2, and 40 dB would make it 10, which is held at 1.
    for (const auto& [param, value, position, level] : cases) {
        CBench bench;
        bench.Set(kAttack, 0);
        bench.Set(param, value);
        bench.PlaySine(0, 0.1, 0.005);
        bench.PlaySine(0.8, 0.001, 0.005);
        // The tolerance follows the level, as the levels span four decades; the small constant
        // serves the cases that expect 0.
        EXPECT_NEAR(bench.At(kInstant, position), level, level * 1e-3 + 1e-9) << param << " = " << value;
    }
}

// The flanks beyond the speakers reach farther at a lower precision, and must not be left standing when it rises.
TEST(Analyser, AFlankDrawnAtALowPrecisionFallsAwayAfterItRises) {
    for (const double side : {-1.0, 1.0}) {
        const double flank = side * 1.12;
        CBench bench;
        bench.Set(kAttack, 0);
        // With no release time, whatever still stood on the flank later could not be a slow fall.
        bench.Set(kRelease, 0);
        bench.Set(kPrecision, 0);
        bench.PlaySine(side, 0.5, 0.05);
        const double drawn = bench.At(kInstant, flank);
        EXPECT_GT(drawn, 0.1) << side;

        bench.Set(kPrecision, 100);
        bench.PlaySine(side, 0.5, 0.05);
        EXPECT_EQ(bench.At(kInstant, flank), 0) << side;
        // The maximum holds the old flank to the bit, while the instant curve has let it go.
        EXPECT_EQ(bench.At(kMaximum, flank), drawn) << side;
    }
}

// Starts each test with a known past: 0.1 s at 0.6, a second of silence, then 0.3 s at 0.2, all in
// the centre. Attack and release of 0 make the instant curve follow the level at once.
class AnalyserHistory : public testing::Test, protected CBench {
    void SetUp() override {
        Set(kAttack, 0);
        Set(kRelease, 0);
        PlaySine(0, 0.6, 0.1);
        Pause(1);
        PlaySine(0, 0.2, 0.3);
    }
};

TEST_F(AnalyserHistory, MaxHoldsAndAverageSkipsPauses) {
    EXPECT_NEAR(At(kMaximum, 0), 0.6, 1e-4);
    // Weighted by time, (0.1 * 0.6 + 0.3 * 0.2) / 0.4 = 0.3. Had the silent second counted, it
    // would be about 0.086.
    EXPECT_NEAR(At(kAverage, 0), 0.3, 1e-4);
}

// The time runs from when the parameter is set: the 1.3 s that passed since the level of 0.6 do
// not count. After 0.49 s the old maximum still stands, and the next 0.01 s completes the half
// second.
TEST_F(AnalyserHistory, MaxStartsAgainAfterThePeakResetTime) {
    Set(kPeakReset, 0.5);
    PlaySine(0, 0.2, 0.49);
    EXPECT_NEAR(At(kMaximum, 0), 0.6, 1e-4);
    PlaySine(0, 0.2, 0.01);
    EXPECT_NEAR(At(kMaximum, 0), 0.2, 1e-4);
}

TEST_F(AnalyserHistory, ATriggerActsOnItsOwnCurveWheneverItsValueChanges) {
    Set(kResetPeak, 1);
    PlaySine(0, 0.1, 0.1);
    // The maximum starts again from the instant curve as it stood at the trigger, 0.2, and not
    // from the quieter sound that follows. The average runs on: (0.12 + 0.1 * 0.1) / 0.5 = 0.26.
    EXPECT_NEAR(At(kMaximum, 0), 0.2, 1e-4);
    EXPECT_NEAR(At(kAverage, 0), 0.26, 1e-4);

    Set(kResetAverage, 1);
    PlaySine(0, 0.1, 0.1);
    EXPECT_NEAR(At(kMaximum, 0), 0.2, 1e-4);
    EXPECT_NEAR(At(kAverage, 0), 0.1, 1e-4);

    // Going back to 0 is a change too and triggers again, this time from an instant level of 0.1.
    Set(kResetPeak, 0);
    Pause(0);
    EXPECT_NEAR(At(kMaximum, 0), 0.1, 1e-4);
}

// The 5 ms at 0.9 leave a hop half done. Were it carried on, the 9 ms after the sync would
// complete it and show a level; instead the curves stay at 0 until a full 10 ms has passed.
TEST_F(AnalyserHistory, SyncStartsTheCurvesAndTheHopAgain) {
    PlaySine(0, 0.9, 0.005);
    Set(kSync, 1);
    PlaySine(0, 0.1, 0.009);
    for (const ECurve curve : {kInstant, kMaximum, kAverage})
        EXPECT_EQ(At(curve, 0), 0);
    PlaySine(0, 0.1, 0.001);
    for (const ECurve curve : {kInstant, kMaximum, kAverage})
        EXPECT_NEAR(At(curve, 0), 0.1, 1e-4);
}

TEST(Analyser, SamplesThatAreNoNumbersAreIgnoredAndHugeOnesStayInRange) {
    StereoSignal signal = PannedSine(EPanLaw::kCosine, 0.5, 0.3, 4800);
    CBench clean;
    clean.Play(signal);
    signal.left[0] = signal.right[48] = NAN;
    // The partner of each NaN is a full-scale 1. If just the NaN were dropped, that sample would
    // show as a loud source at one side, so the whole frame must be left out.
    signal.right[0] = signal.left[48] = 1;
    signal.left[96] = INFINITY;
    signal.right[144] = -INFINITY;
    signal.left[192] = 1e-42f;
    CBench dirty;
    dirty.Play(signal);
    EXPECT_EQ(dirty.Values(kMaximum), clean.Values(kMaximum));

    // Close to the largest float, so its square no longer fits one. The curve must still end at
    // exactly 1.
    signal.left[0] = signal.right[0] = 3e38f;
    dirty.Set(kAttack, 0);
    dirty.Play(signal);
    EXPECT_EQ(dirty.At(kMaximum, 0), 1);
}

TEST(Analyser, ZonesMarkWhatLiesBeyondTheSpeakers) {
    CBench bench;
    // Flagged before anything has played, so that a reader fetches the zones at the start.
    EXPECT_TRUE(bench.Filter().GetOutputCurvesDirtyFlags().GetAt(kZones).IsDirty());
    for (const double position : {-1.4, -1.01, -0.99, 0.0, 0.99, 1.01})
        EXPECT_EQ(bench.At(kZones, position), std::abs(position) > 1) << position;
}

TEST(Analyser, OnlyCurvesThatMovedAreFlaggedAndNothingAllocates) {
    CBench bench;
    StereoSignal noise = WhiteNoise(4800);
    IDirtyFlags& flags = bench.Filter().GetOutputCurvesDirtyFlags();
    // Made after the bench and the noise, whose own allocations must not count.
    const CAllocationCounter allocations;
    bench.Set(kPrecision, 10);
    bench.Play(noise);
    EXPECT_TRUE(flags.GetAt(kMaximum).IsDirty());
    flags.GetAt(kInstant).Clear();
    flags.GetAt(kMaximum).Clear();
    // Silence lets the instant curve fall but leaves the maximum where it is, so of the two flags
    // cleared above just the first may come back.
    bench.Pause(0.1);
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_TRUE(flags.GetAt(kInstant).IsDirty());
    EXPECT_FALSE(flags.GetAt(kMaximum).IsDirty());
}

} // namespace
} // namespace PluginsFilters
