// Filling a folder of the presets' tree with N files, as a scan of a folder on disk does, should cost a constant
// multiple of filling a standard vector, whatever N.

#include "benchmarks/support/Interleaved.h"
#include "foundation/core/Folder.h"

#include <algorithm>
#include <vector>

namespace {

using namespace Quarx::Benchmarks;

constexpr int kAppendsPerRun = 1'000'000;

void FillFolder(int count) {
    Quarx::Containers::Folder<int> folder("Presets");
    for (int index = 0; index < count; ++index)
        folder.EditFiles().Append(index);
    benchmark::DoNotOptimize(folder.GetFiles().GetCount());
}

void FillVector(int count) {
    std::vector<int> files;
    for (int index = 0; index < count; ++index)
        files.push_back(index);
    benchmark::DoNotOptimize(files.data());
}

/// Mark: at most 3, at every count.
void FolderOverVectorAppends(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // A run of a million appends or more, so that it lasts a millisecond.
    const int repeats = std::max(1, kAppendsPerRun / count);
    const auto repeat = [repeats](auto fill, int files) {
        return [=] {
            for (int turn = 0; turn < repeats; ++turn)
                fill(files);
        };
    };
    const double units = static_cast<double>(count) * repeats;
    CompareInterleaved(state, {repeat(FillFolder, count), units}, {repeat(FillVector, count), units});
}

BENCHMARK(FolderOverVectorAppends)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Iterations(kComparisonRepetitions);

} // namespace
