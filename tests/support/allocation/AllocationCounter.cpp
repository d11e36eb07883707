/*
 * Takes the place of the C allocation functions, or hooks into a sanitizer's allocator, to add to
 * a count that each thread keeps for itself. A counter only remembers where that count stood and
 * subtracts, so several can overlap without disturbing one another.
 */
#include "tests/support/allocation/AllocationCounter.h"

namespace {
thread_local size_t t_allocationCount = 0;
}

#define QUARX_ALLOCATION_HOOK extern "C" __attribute__((visibility("default"), no_sanitize("address", "thread")))

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

// A sanitizer brings its own allocator, which reports here.
QUARX_ALLOCATION_HOOK void __sanitizer_malloc_hook(const volatile void*, size_t) {
    ++t_allocationCount;
}

#else

// The C library's own entry points; calling malloc from its replacement would recurse without end.
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* memory, size_t size);

QUARX_ALLOCATION_HOOK void* malloc(size_t size) {
    ++t_allocationCount;
    return __libc_malloc(size);
}

QUARX_ALLOCATION_HOOK void* calloc(size_t count, size_t size) {
    ++t_allocationCount;
    return __libc_calloc(count, size);
}

// Counts one per call, even if the block stays where it is.
QUARX_ALLOCATION_HOOK void* realloc(void* memory, size_t size) {
    ++t_allocationCount;
    return __libc_realloc(memory, size);
}

#endif

namespace Quarx::Testing {

CAllocationCounter::CAllocationCounter() : m_start(t_allocationCount) {
}

size_t CAllocationCounter::Count() const {
    return t_allocationCount - m_start;
}

} // namespace Quarx::Testing
