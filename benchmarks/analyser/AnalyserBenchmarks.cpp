#include "analyser/filter/OrbalynMulti.h"
#include "benchmarks/analyser/VectorFloor.h"
#include "tests/support/analyser/FilterPlayer.h"

#include <benchmark/benchmark.h>
#include <time.h>

#include <string>
#include <vector>

namespace PluginsFilters {
namespace {

using namespace Quarx::Audio::DSP;
using namespace Quarx::Testing;

constexpr int kBenchmarkBlockSize = 512;
/// One turn of the filter or its floor.
constexpr int kBenchmarkFrames = 94 * kBenchmarkBlockSize;

/// Noise spreads pairs over the table; each of the others puts every pair on one position.
const struct {
    const char* name;
    StereoSignal (*make)(int frames);
} kSignals[] = {
    {"noise", WhiteNoise},
    {"sine", [](int frames) { return PannedSine(EPanLaw::kCosine, 0.3, 0.5, frames); }},
    {"mono", MonoNoise},
    {"hard_left", HardLeftNoise},
};
const char* const kLawNames[] = {"P-Cosine", "Cosine", "Linear"};

/// Processor time of this thread in seconds: other work on the machine does not count.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

template <class Work>
double Time(Work&& work) {
    const double start = ThreadSeconds();
    work();
    return ThreadSeconds() - start;
}

double Median(std::vector<double> values) {
    const auto middle = values.begin() + std::ssize(values) / 2;
    std::ranges::nth_element(values, middle);
    return *middle;
}

class CFilterBench {
public:
    CFilterBench(int law, int precision) {
        m_filter.Init(kSampleRate, {});
        CFilterProperties properties;
        properties.ResizeAndReset(m_filter);
        properties.GetParamsValues().SetValue(kPanLaw, static_cast<double>(law));
        properties.GetParamsValues().SetValue(kPrecision, static_cast<double>(precision));
        m_filter.SetProperties(properties);
    }

    /// Publishes as the plug-in does by default, 50 times a second.
    void Play(StereoSignal& signal) { m_player.Play(signal, kBenchmarkBlockSize); }

private:
    static constexpr int kSampleRate = 48000;

    COrbalynMulti m_filter;
    CFilterPlayer m_player{m_filter, kSampleRate};
};

void PlayFloor(CVectorFloor& floor, const StereoSignal& signal) {
    for (int start = 0; start < signal.GetFrames(); start += kBenchmarkBlockSize)
        floor.Add(&signal.left[start], &signal.right[start], kBenchmarkBlockSize);
    benchmark::DoNotOptimize(floor.GetTable());
}

/// The subject and its baseline take turns, so that both see the same machine. The reported time is the subject's;
/// "ratio" is the median over the turns of the subject's time over the baseline's.
template <class Subject, class Baseline>
void Interleave(benchmark::State& state, Subject&& subject, Baseline&& baseline) {
    std::vector<double> subjectTimes;
    std::vector<double> baselineTimes;
    std::vector<double> ratios;
    for (auto _ : state) {
        baselineTimes.push_back(Time(baseline));
        subjectTimes.push_back(Time(subject));
        ratios.push_back(subjectTimes.back() / baselineTimes.back());
        state.SetIterationTime(subjectTimes.back());
    }
    state.SetItemsProcessed(state.iterations() * kBenchmarkFrames);
    constexpr double kNanosecondsAFrame = 1e9 / kBenchmarkFrames;
    state.counters["subject_ns"] = Median(subjectTimes) * kNanosecondsAFrame;
    state.counters["baseline_ns"] = Median(baselineTimes) * kNanosecondsAFrame;
    state.counters["ratio"] = Median(ratios);
}

/// The filter, publishing included, over the vectorised floor.
void FilterOverFloor(benchmark::State& state, StereoSignal signal, int law, int precision) {
    CFilterBench filter(law, precision);
    CVectorFloor floor;
    Interleave(
        state, [&] { filter.Play(signal); }, [&] { PlayFloor(floor, signal); });
}

/// The filter on the loops for AVX2 over the filter on the baseline's.
void Avx2OverBaseline(benchmark::State& state, StereoSignal signal, int law, int precision) {
    if (!ChooseAnalysisLoops(EInstructionSet::kAvx2))
        return state.SkipWithError("This processor lacks AVX2.");
    CFilterBench wide(law, precision);
    CFilterBench baseline(law, precision);
    const auto playOn = [&signal](EInstructionSet instructionSet, CFilterBench& filter) {
        ChooseAnalysisLoops(instructionSet);
        filter.Play(signal);
    };
    Interleave(
        state, [&] { playOn(EInstructionSet::kAvx2, wide); }, [&] { playOn(EInstructionSet::kBaseline, baseline); });
    ChooseAnalysisLoops(EInstructionSet::kAvx2);
}

const bool kRegistered = [] {
    for (const auto& [name, make] : kSignals)
        for (int law = 0; law < std::ssize(kLawNames); ++law)
            for (const int precision : {0, 75}) {
                const std::string title = std::string("FilterOverFloor/") + name + "/" + kLawNames[law] +
                                          "/precision:" + std::to_string(precision);
                benchmark::RegisterBenchmark(title.c_str(), FilterOverFloor, make(kBenchmarkFrames), law, precision)
                    ->UseManualTime();
            }
    for (int law = 0; law < std::ssize(kLawNames); ++law) {
        const std::string title = std::string("Avx2OverBaseline/noise/") + kLawNames[law] + "/precision:0";
        benchmark::RegisterBenchmark(title.c_str(), Avx2OverBaseline, WhiteNoise(kBenchmarkFrames), law, 0)
            ->UseManualTime();
    }
    return true;
}();

} // namespace
} // namespace PluginsFilters
