#pragma once

namespace Quarx::Platform {

/// The instruction sets that loops over samples have versions for, narrowest first. Never FMA: a fused step would
/// change results.
enum class EInstructionSet { kBaseline, kAvx2 };

/// [any] Whether this processor runs the instruction set. Safe from a static initialiser.
bool HasInstructionSet(EInstructionSet instructionSet);

/// [any] The widest set that the loops may take: the processor's widest, unless `ChooseInstructionSet` chose another.
EInstructionSet GetChosenInstructionSet();

/// [main] For tests and benchmarks: the loops take this set from their next call on, so that each version is driven
/// on any machine that has it. Answers false, and changes nothing, when the processor lacks it.
bool ChooseInstructionSet(EInstructionSet instructionSet);

} // namespace Quarx::Platform
