#include "platform/system/InstructionSet.h"

#include <atomic>

namespace Quarx::Platform {
namespace {

EInstructionSet GetWidestInstructionSet() {
    // Read once: the first loop may run in a static initialiser, before the processor's features were read.
    static const EInstructionSet widest = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? EInstructionSet::kAvx2 : EInstructionSet::kBaseline;
    }();
    return widest;
}

/// What a test chose, or nothing.
constexpr int kNoChoice = -1;
constinit std::atomic<int> choice{kNoChoice};

} // namespace

bool HasInstructionSet(EInstructionSet instructionSet) {
    return instructionSet <= GetWidestInstructionSet();
}

EInstructionSet GetChosenInstructionSet() {
    const int chosen = choice.load(std::memory_order_relaxed);
    return chosen == kNoChoice ? GetWidestInstructionSet() : static_cast<EInstructionSet>(chosen);
}

bool ChooseInstructionSet(EInstructionSet instructionSet) {
    if (!HasInstructionSet(instructionSet))
        return false;
    choice.store(static_cast<int>(instructionSet), std::memory_order_relaxed);
    return true;
}

} // namespace Quarx::Platform
