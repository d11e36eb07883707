#include "analyser/filter/OrbalynMulti.h"
#include "audio/streams/AudioStreams.h"
#include "benchmarks/analyser/BareLoop.h"

namespace PluginsFilters {
namespace {

using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;

void Filter(benchmark::State& state) {
    COrbalynMulti filter;
    filter.Init(48000, {});
    CFilterProperties properties;
    properties.ResizeAndReset(filter);
    properties.GetParamsValues().SetValue(kPanLaw, static_cast<double>(state.range(0)));
    properties.GetParamsValues().SetValue(kPrecision, static_cast<double>(state.range(1)));
    filter.SetProperties(properties);

    StereoSignal noise = WhiteNoise(kBenchmarkFrames);
    CAudioStreams inputs(2);
    CAudioStreams outputs;
    for (auto _ : state) {
        for (int start = 0; start < kBenchmarkFrames; start += kBenchmarkBlockSize) {
            float* const buffers[] = {&noise.left[start], &noise.right[start]};
            inputs.SetBuffers(buffers, kBenchmarkBlockSize);
            filter.Process({.inputs = &inputs, .outputs = &outputs, .frames = kBenchmarkBlockSize});
        }
    }
    state.SetItemsProcessed(state.iterations() * kBenchmarkFrames);
}

BENCHMARK(BareLoop);
BENCHMARK(Filter)->ArgNames({"law", "precision"})->ArgsProduct({{0, 1, 2}, {0, 75}});

} // namespace
} // namespace PluginsFilters
