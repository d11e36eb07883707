#include "analyser/analysis/AnalysisLoopTable.h"

#include <atomic>

namespace PluginsFilters {
namespace {

bool HasInstructionSet(EInstructionSet instructionSet) {
    switch (instructionSet) {
    case EInstructionSet::kBaseline:
        return true;
    case EInstructionSet::kAvx2:
        // The first analysis may be made by a static initialiser, before the processor's features are read.
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
    }
    return false;
}

const AnalysisLoopTable* GetWidestLoops() {
    return HasInstructionSet(EInstructionSet::kAvx2) ? &GetAvx2Loops() : &GetBaselineLoops();
}

std::atomic<const AnalysisLoopTable*>& GetChosenLoops() {
    static std::atomic<const AnalysisLoopTable*> chosen{GetWidestLoops()};
    return chosen;
}

} // namespace

const AnalysisLoopTable& GetAnalysisLoops() {
    return *GetChosenLoops().load(std::memory_order_relaxed);
}

bool ChooseAnalysisLoops(EInstructionSet instructionSet) {
    if (!HasInstructionSet(instructionSet))
        return false;
    const bool wide = instructionSet == EInstructionSet::kAvx2;
    GetChosenLoops().store(wide ? &GetAvx2Loops() : &GetBaselineLoops(), std::memory_order_relaxed);
    return true;
}

} // namespace PluginsFilters
