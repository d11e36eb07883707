/*
 * Holds the process-wide choice of analysis loops in one atomic pointer, set by default on first
 * use or explicitly by ChooseAnalysisLoops.
 */
#include "analyser/analysis/AnalysisLoopTable.h"

namespace PluginsFilters {
namespace {

const AnalysisLoopTable* GetWidestLoops() {
    return Quarx::Platform::HasInstructionSet(EInstructionSet::kAvx2) ? &GetAvx2Loops() : &GetBaselineLoops();
}

} // namespace

constinit std::atomic<const AnalysisLoopTable*> chosenAnalysisLoops{nullptr};

const AnalysisLoopTable& ChooseWidestAnalysisLoops() {
    const AnalysisLoopTable* chosen = nullptr;
    // A choice made meanwhile stays.
    if (const AnalysisLoopTable* const widest = GetWidestLoops();
        chosenAnalysisLoops.compare_exchange_strong(chosen, widest, std::memory_order_relaxed))
        return *widest;
    // The failed exchange has written the stored pointer into chosen, and the strong form fails
    // only if that was not null.
    return *chosen;
}

bool ChooseAnalysisLoops(EInstructionSet instructionSet) {
    if (!Quarx::Platform::HasInstructionSet(instructionSet))
        return false;
    // Every set other than AVX2 gets the baseline loops.
    const bool wide = instructionSet == EInstructionSet::kAvx2;
    chosenAnalysisLoops.store(wide ? &GetAvx2Loops() : &GetBaselineLoops(), std::memory_order_relaxed);
    return true;
}

} // namespace PluginsFilters
