/*
 * Runs the analysing filter inside the linked product and checks the sound it passes, the curves
 * it computes and the moment they are published. Render cuts a signal into blocks, RenderSource
 * sends a panned sine through them, and GetCurve gives the output whose value is then read. Tests
 * that read curves hold a block scope so that the idle step cannot interfere.
 */
#include "analyser/filter/OrbalynMulti.h"
#include "tests/rtas/LinkedProduct.h"
#include "tests/support/allocation/AllocationCounter.h"
#include "tests/support/analyser/StereoSignal.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <latch>
#include <thread>

namespace Quarx::Testing {
namespace {

using namespace PluginsFilters;

struct Analyser : testing::Test, SLinkedProduct {
    Analyser() : SLinkedProduct({.createFilter = [] { return std::make_unique<COrbalynMulti>(); }}) {}

    void Render(const StereoSignal& signal, StereoSignal& output) {
        // The last block may be short: 10 * 1024 + 17 frames make ten full blocks and one of 17.
        // The output may be the signal itself, as in RenderSource.
        for (int start = 0; start < signal.GetFrames(); start += kBlockFrames) {
            const float* const inputs[] = {&signal.left[start], &signal.right[start]};
            float* const outputs[] = {&output.left[start], &output.right[start]};
            instance.Render(inputs, outputs, std::min(kBlockFrames, signal.GetFrames() - start));
        }
    }

    void RenderSource(double position, int blocks) {
        StereoSignal signal = PannedSine(EPanLaw::kCosine, position, 0.5, blocks * kBlockFrames);
        Render(signal, signal);
    }

    auto& GetCurve(ECurve curve) { return (*instance.core.GetConnections().GetOutputCurves())[curve]; }

    SOpenInstance instance{plugIn};
};

TEST_F(Analyser, PassesAudioBitForBitWithoutAllocating) {
    StereoSignal signal = WhiteNoise(10 * kBlockFrames + 17);
    // Negative zero, a denormal and a NaN are values that arithmetic could change or a plain
    // comparison would misjudge, hence the comparison of bytes below.
    std::fill_n(signal.left.begin(), 2 * kBlockFrames, -0.0f);
    std::fill_n(signal.right.begin(), 2 * kBlockFrames, 1e-42f);
    signal.left.back() = std::numeric_limits<float>::quiet_NaN();
    Tie(instance.core.GetMIDIController().GetInputCCSettings()[1], 7);

    for (const bool bypassed : {false, true}) {
        instance.SetBypassed(bypassed);
        StereoSignal output = {std::vector(signal.left.size(), 9.0f), std::vector(signal.left.size(), 9.0f)};
        const CAllocationCounter allocations;
        instance.PostMIDI(ControlChange(7, 64 + bypassed));
        Render(signal, output);
        EXPECT_EQ(allocations.Count(), 0u);
        EXPECT_EQ(std::memcmp(output.left.data(), signal.left.data(), signal.left.size() * sizeof(float)), 0);
        EXPECT_EQ(std::memcmp(output.right.data(), signal.right.data(), signal.left.size() * sizeof(float)), 0);
    }
}

TEST_F(Analyser, CurvesFollowThePanning) {
    for (const double position : {-0.6, 0.0, 0.8}) {
        RenderSource(position, 80);
        // Keeps the idle step from letting the curve fall while it is read.
        const Audio::Plugin::CAudioPluginInternals::CBlockScope exclusive(instance.core);
        const auto curve = GetCurve(kInstant).CreateValue();
        double peak = -1;
        // Searches in steps of 0.01, which the tolerance of 0.015 has to cover.
        for (double x = -1; x <= 1; x += 0.01)
            peak = curve->Evaluate(x) > curve->Evaluate(peak) ? x : peak;
        EXPECT_NEAR(peak, position, 0.015);
    }
}

TEST_F(Analyser, RendersPastAHeldOutputLockAndPublishesOnTheNextBlock) {
    // Keeps the idle step from publishing in the block's place.
    const Audio::Plugin::CAudioPluginInternals::CBlockScope exclusive(instance.core);
    std::atomic<int> publications = 0;
    const Core::CConnection connection(GetCurve(kMaximum).GetValueChangedEvent(), [&] { ++publications; });
    {
        // The reader holds the output lock from before the first block until after the last. If
        // rendering waited for the lock, neither thread could go on. The jthread joins at the end
        // of the scope, so the lock is free again for the next block.
        std::latch locked(1);
        std::latch rendered(1);
        const std::jthread reader([&] {
            const Core::CAutoLock lock(instance.core.GetOutputLock());
            locked.count_down();
            rendered.wait();
        });
        locked.wait();
        RenderSource(0.5, 4);
        rendered.count_down();
    }
    EXPECT_EQ(publications, 0);

    instance.Render({}, {}, 1);
    EXPECT_EQ(publications, 1);
    EXPECT_NEAR(GetCurve(kMaximum).CreateValue()->Evaluate(0.5), 0.5, 0.02);
}

} // namespace
} // namespace Quarx::Testing
