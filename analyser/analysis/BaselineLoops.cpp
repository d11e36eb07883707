/*
 * Answers the loop table that the included header supplies to this translation unit.
 */
#include "analyser/analysis/AnalysisLoops.h"

namespace PluginsFilters {

const AnalysisLoopTable& GetBaselineLoops() {
    return kLoops;
}

} // namespace PluginsFilters
