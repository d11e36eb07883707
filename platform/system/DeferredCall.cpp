#include "platform/system/DeferredCall.h"

#include "platform/system/SystemLibrary.h"

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>

namespace Quarx::Platform {
namespace {

/// The loader's exit status for a program that it cannot start for want of a library or a symbol.
constexpr int kLoaderFailure = 127;

/// One of each library for every stub that names it, loaded once whatever the number of stubs.
CSystemLibrary& LibraryNamed(const char* name) {
    static std::mutex guard;
    // Never destroyed: a stub may be resolved while the process is ending.
    static auto* libraries = new std::map<std::string, std::unique_ptr<CSystemLibrary>, std::less<>>();
    const std::lock_guard lock(guard);
    auto found = libraries->find(name);
    if (found == libraries->end()) {
        found = libraries->try_emplace(name).first;
        found->second = std::make_unique<CSystemLibrary>(found->first.c_str());
    }
    return *found->second;
}

[[noreturn]] void EndWith(const std::string& message) {
    const std::string line = std::string(program_invocation_short_name) + ": " + message + "\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    _exit(kLoaderFailure);
}

} // namespace

void* ResolveDeferredCall(SDeferredCall& call) {
    CSystemLibrary& library = LibraryNamed(call.library);
    void* own = library.FindFunction(call.function);
    if (!own) {
        if (!library.IsLoaded())
            EndWith("error while loading shared libraries: " + library.GetFailure());
        EndWith(std::string("symbol lookup error: ") + call.library + ": undefined symbol: " + call.function);
    }
    // A definition that the loader finds first, as a program's own is, wins over the library's, as it would for a
    // call that is linked.
    void* first = dlsym(RTLD_DEFAULT, call.function);
    void* function = first ? first : own;
    call.target.store(function, std::memory_order_release);
    return function;
}

} // namespace Quarx::Platform

void* QuarxResolveDeferredCall(Quarx::Platform::SDeferredCall* call) {
    return Quarx::Platform::ResolveDeferredCall(*call);
}
