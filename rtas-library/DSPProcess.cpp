/*
 * Hands out process types with a reference and answers two numbered selectors, each for one
 * particular key.
 */
#include "rtas-library/DSPProcess.h"

Result CDSPProcess::GetProcessType(CProcessType& type, CProcessType** answer) {
    // The caller owns this reference and has to release it.
    type.AddRef();
    return Answer(answer, &type);
}

Result CDSPProcessGroup::Op36(int32_t* first, int32_t* second, TypeID type, ProcessID id, int32_t value) {
    // The key arrives in the variable that takes the answer; an unknown process leaves it there.
    if (*second != kDSPValueKey)
        return CProcessGroup::Op36(first, second, type, id, value);
    auto* process = dynamic_cast<CDSPProcess*>(GetProcessType(type).FindProcess(id));
    return process ? Answer(second, process->GetDSPValue()) : kNoError;
}

Result CDSPProcessGroup::Op136(int16_t key, int32_t* found, int32_t count, uint32_t* value) {
    constexpr int16_t kKnownKey = 21;
    constexpr uint32_t kKnownValue = 27;
    *found = key == kKnownKey && count > 0;
    return *found ? Answer(value, kKnownValue) : kNoError;
}
