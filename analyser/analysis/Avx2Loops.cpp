// Compiled with AVX2 and without FMA: see this folder's CMakeLists.txt. Runs only where the processor has AVX2.
#include "analyser/analysis/AnalysisLoops.h"

namespace PluginsFilters {

const AnalysisLoopTable& GetAvx2Loops() {
    return kLoops;
}

} // namespace PluginsFilters
