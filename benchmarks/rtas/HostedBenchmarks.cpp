#include "benchmarks/analyser/BareLoop.h"
#include "host-app/Instance.h"

#include <list>
#include <malloc.h>

namespace Quarx::Testing {
namespace {

using namespace HostApp;

double GetHeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

/// The built bundle through the host's render callback, publishing included. Items are frames of one instance, so the
/// rates compare with the bare loop's. The time is that of the whole process, with the instances' own threads.
void HostedInstances(benchmark::State& state) {
    CHost host({.sampleRate = 48000, .bufferFrames = kBenchmarkBlockSize});
    CPlugIn plugIn(host, ORBALYN_BUNDLE);
    const StereoSignal noise = WhiteNoise(kBenchmarkFrames);
    StereoSignal output = WhiteNoise(kBenchmarkBlockSize);
    float* const outputs[] = {output.left.data(), output.right.data()};

    const double heapBefore = GetHeapBytes();
    std::list<CInstance> instances;
    while (std::ssize(instances) < state.range(0))
        instances.emplace_back(plugIn);

    for (auto _ : state) {
        for (int start = 0; start < kBenchmarkFrames; start += kBenchmarkBlockSize) {
            const float* const inputs[] = {&noise.left[start], &noise.right[start]};
            for (CInstance& instance : instances)
                instance.Render(inputs, outputs, kBenchmarkBlockSize);
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kBenchmarkFrames);
    state.counters["bytes_each"] = (GetHeapBytes() - heapBefore) / static_cast<double>(state.range(0));
}

BENCHMARK(BareLoop);
BENCHMARK(HostedInstances)->Arg(1)->Arg(64)->MeasureProcessCPUTime();

} // namespace
} // namespace Quarx::Testing
