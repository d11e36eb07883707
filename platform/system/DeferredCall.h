#pragma once

#include <atomic>

namespace Quarx::Platform {

/// A function of a system library that one of our libraries calls without linking the library, so that a run that
/// never calls one maps none of it. The call goes through a stub of the function's own name, generated from the
/// library's list of the system functions that it calls (cmake/QuarxDeferredCalls.cmake), which jumps through
/// `target`. `target` starts at a resolver that loads the library, finds the function, keeps it in `target` and goes
/// on into it with the caller's arguments as they were. The generated tables are laid out as this is.
struct SDeferredCall {
    std::atomic<void*> target;
    const char* library;  ///< the name that the loader knows the library by
    const char* function; ///< the function's name in it
};

static_assert(sizeof(SDeferredCall) == 3 * sizeof(void*), "the generated tables have three pointers a row");
static_assert(std::atomic<void*>::is_always_lock_free, "a stub reads its target with a plain load");

/// [any] The function that the call goes to, kept in `target` for every later call. Without the library or the
/// function the process ends with a message that names it, as the loader ends a program that lacks either.
void* ResolveDeferredCall(SDeferredCall& call);

} // namespace Quarx::Platform

/// [any] The resolver that the generated stubs call, with the row of the function that they stand for.
extern "C" void* QuarxResolveDeferredCall(Quarx::Platform::SDeferredCall* call);
