/*
 * Keeps the current group and the lock level in file-wide atomics, so both can be read without
 * holding the group's lock.
 */
#include "rtas-library/ProcessGroupInterface.h"

#include <atomic>

namespace {

std::atomic<int32_t> lockLevel = CProcessGroupInterface::kDefaultLockLevel;
std::atomic<CProcessGroupInterface*> plugInGroup = nullptr;

} // namespace

CProcessGroupInterface::CProcessGroupInterface() {
    SetLockLevel(kDefaultLockLevel);
}

int32_t CProcessGroupInterface::GetLockLevel() {
    return lockLevel;
}

void CProcessGroupInterface::SetLockLevel(int32_t level) {
    lockLevel = level;
}

CProcessGroupInterface* GetPlugInGroup() {
    return plugInGroup;
}

CProcessGroupInterface* ExchangePlugInGroup(CProcessGroupInterface* group) {
    // Swaps in one step and deletes nothing; the old group is the caller's to deal with.
    return plugInGroup.exchange(group);
}
