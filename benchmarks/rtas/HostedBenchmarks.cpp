// The built bundle through the host's render callback, publishing included, against the filter alone; small blocks
// against large ones; and many instances against one. Every comparison is of frames of one instance, and takes the
// processor time of the whole process, with the instances' own threads.

#include "analyser/filter/OrbalynMulti.h"
#include "audio/filter/FilterProperties.h"
#include "audio/filter/OutputDataSync.h"
#include "audio/streams/AudioStreams.h"
#include "benchmarks/support/Interleaved.h"
#include "host-app/Instance.h"
#include "tests/support/analyser/StereoSignal.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <list>
#include <malloc.h>
#include <string>
#include <thread>

namespace Quarx::Testing {
namespace {

using namespace HostApp;
using namespace Benchmarks;

constexpr double kSampleRate = 48000;
constexpr int kLargeBlock = 512;
constexpr int kSmallBlock = 32;
constexpr int kInstanceCount = 64;
/// About a second of audio.
constexpr int kFrames = 94 * kLargeBlock;

double GetHeapBytes() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

const StereoSignal& GetNoise() {
    static const StereoSignal noise = WhiteNoise(kFrames);
    return noise;
}

/// The filter as the host's plug-in core runs it, at the default settings: every block, and its results collected and
/// copied into its curves at the default output rate.
class CFilterAlone {
public:
    CFilterAlone() {
        m_filter.Init(kSampleRate, {.maxBlockSize = kLargeBlock});
        m_properties.ResizeAndReset(m_filter);
        m_filter.SetProperties(m_properties);
        m_sync.SetSampleRate(kSampleRate);
    }

    void Run(int blockFrames) {
        const StereoSignal& noise = GetNoise();
        for (int start = 0; start < kFrames; start += blockFrames) {
            float* const buffers[] = {const_cast<float*>(&noise.left[start]), const_cast<float*>(&noise.right[start])};
            m_inputs.SetBuffers(buffers, blockFrames);
            m_filter.Process({.inputs = &m_inputs, .outputs = &m_outputs, .frames = blockFrames});
            Publish(blockFrames);
        }
    }

private:
    void Publish(int frames) {
        m_sync.Advance(frames);
        if (!m_sync.IsTimeToOutput())
            return;
        m_sync.Reset();
        m_filter.UpdateOutputs();
        m_filter.PublishOutputs();
        Audio::DSP::IDirtyFlags& flags = m_filter.GetOutputCurvesDirtyFlags();
        for (int curve = 0; curve < flags.GetCount(); ++curve)
            flags[curve].Clear();
    }

    PluginsFilters::COrbalynMulti m_filter;
    Audio::DSP::CFilterProperties m_properties;
    Audio::DSP::CAudioStreams m_inputs{2};
    Audio::DSP::CAudioStreams m_outputs;
    Audio::DSP::COutputDataSync m_sync;
};

/// What the process sets up once, for any bundle, whose heap no instance should be charged with.
void SetUpProcessOnce() {
    static const bool done = [] {
        CHost host;
        CPlugIn plugIn(host, ORBALYN_BUNDLE);
        const CInstance instance(plugIn);
        return true;
    }();
    (void)done;
}

/// Instances of the bundle in one host, and the heap that they took, with what they share.
class CHostedInstances {
public:
    explicit CHostedInstances(int count) : m_plugIn(m_host, ORBALYN_BUNDLE) {
        const double heapBefore = GetHeapBytes();
        while (std::ssize(m_instances) < count)
            m_instances.emplace_back(m_plugIn);
        m_bytesEach = (GetHeapBytes() - heapBefore) / count;
    }

    double GetBytesEach() const { return m_bytesEach; }

    /// The first instance alone, or all of them, block by block.
    void Run(int blockFrames, bool all) {
        const StereoSignal& noise = GetNoise();
        float* const outputs[] = {m_output.left.data(), m_output.right.data()};
        for (int start = 0; start < kFrames; start += blockFrames) {
            const float* const inputs[] = {&noise.left[start], &noise.right[start]};
            for (CInstance& instance : m_instances) {
                instance.Render(inputs, outputs, blockFrames);
                if (!all)
                    break;
            }
        }
    }

private:
    /// Before the host, since only one host may be alive at a time.
    bool m_processSetUp = (SetUpProcessOnce(), true);
    CHost m_host{{.sampleRate = static_cast<int32_t>(kSampleRate), .bufferFrames = kLargeBlock}};
    CPlugIn m_plugIn;
    std::list<CInstance> m_instances;
    double m_bytesEach = 0;
    StereoSignal m_output = WhiteNoise(kLargeBlock);
};

/// Mark: at most 1.5.
void HostedOverFilterAlone(benchmark::State& state) {
    CHostedInstances hosted(1);
    CFilterAlone alone;
    CompareInterleaved(state, {[&] { hosted.Run(kLargeBlock, false); }}, {[&] { alone.Run(kLargeBlock); }});
    state.counters["bytes_each"] = hosted.GetBytesEach();
}

/// Per frame. Mark: at most 2.
void SmallBlocksOverLarge(benchmark::State& state) {
    CHostedInstances hosted(1);
    CompareInterleaved(state, {[&] { hosted.Run(kSmallBlock, false); }}, {[&] { hosted.Run(kLargeBlock, false); }});
}

/// Each of many over one alone, among the same instances. Mark: at most 1.1.
void ManyInstancesOverOne(benchmark::State& state) {
    CHostedInstances hosted(kInstanceCount);
    CompareInterleaved(state, {[&] { hosted.Run(kLargeBlock, true); }, kInstanceCount},
                       {[&] { hosted.Run(kLargeBlock, false); }});
    state.counters["bytes_each"] = hosted.GetBytesEach();
}

/// Switches of context, voluntary and not, of every thread of the process so far: each is a wake-up.
double CountSwitches() {
    double switches = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos)
                switches += std::stod(line.substr(line.find(':') + 1));
        }
    }
    return switches;
}

/// Instances that play nothing and show no editor, over a few seconds: the wake-ups of the whole process, the
/// sleeping benchmark's own thread included. Mark: at most 100 a second.
void IdleInstancesWakeUps(benchmark::State& state) {
    constexpr auto kSettling = std::chrono::seconds(1);
    constexpr auto kMeasured = std::chrono::seconds(4);
    CHostedInstances hosted(kInstanceCount);
    std::this_thread::sleep_for(kSettling);
    double wakeUps = 0;
    for (auto _ : state) {
        const double before = CountSwitches();
        std::this_thread::sleep_for(kMeasured);
        wakeUps = CountSwitches() - before;
    }
    state.counters["wakeups_per_s"] = wakeUps / std::chrono::duration<double>(kMeasured).count();
    state.counters["threads"] = static_cast<double>(
        std::distance(std::filesystem::directory_iterator("/proc/self/task"), std::filesystem::directory_iterator()));
}

BENCHMARK(HostedOverFilterAlone)->Iterations(kComparisonRepetitions * 3);
BENCHMARK(SmallBlocksOverLarge)->Iterations(kComparisonRepetitions * 3);
BENCHMARK(ManyInstancesOverOne)->Iterations(kComparisonRepetitions);
BENCHMARK(IdleInstancesWakeUps)->Iterations(1)->Repetitions(5)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace
} // namespace Quarx::Testing
