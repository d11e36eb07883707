/*
 * Numbers the calls across all threads, but only while a fault is set; otherwise a call costs one
 * atomic load.
 */
#include "platform/system/WriteFaults.h"

#include <atomic>
#include <cerrno>

namespace Quarx::Platform {
namespace {

constexpr int64_t kNoFault = 0;
constinit std::atomic<int64_t> failing{kNoFault};
constinit std::atomic<int64_t> calls{0};

} // namespace

bool MayWrite() {
    if (failing.load(std::memory_order_relaxed) == kNoFault)
        return true;
    // `fetch_add` gives the count before this call, hence the 1: with `failing` at 3, the third
    // call gets 2 and fails.
    if (calls.fetch_add(1, std::memory_order_relaxed) + 1 != failing.load(std::memory_order_relaxed))
        return true;
    errno = EIO;
    return false;
}

CWriteFault::CWriteFault(int64_t failingCall) {
    calls.store(0, std::memory_order_relaxed);
    failing.store(failingCall, std::memory_order_relaxed);
}

CWriteFault::~CWriteFault() {
    failing.store(kNoFault, std::memory_order_relaxed);
}

int64_t CWriteFault::GetCalls() const {
    return calls.load(std::memory_order_relaxed);
}

} // namespace Quarx::Platform
