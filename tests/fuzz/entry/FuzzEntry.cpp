// The entry of one fuzzing program, built by the fuzz preset with the target's name as QUARX_FUZZ_TARGET.

#include "tests/fuzz/targets/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

const Quarx::Fuzzing::SFuzzTarget* g_target = nullptr;

} // namespace

// Like a test, the program keeps away from the user's folders and display.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static std::string home = "/tmp/quarx-fuzz-home-XXXXXX";
    if (!mkdtemp(home.data()))
        return 1;
    // The folder goes with the program, as a test's does.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    });
    setenv("HOME", home.c_str(), 1);
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "DISPLAY", "WAYLAND_DISPLAY"})
        unsetenv(name);
    g_target = Quarx::Fuzzing::FindFuzzTarget(QUARX_FUZZ_TARGET);
    if (!g_target)
        std::fprintf(stderr, "No fuzz target is called %s\n", QUARX_FUZZ_TARGET);
    return g_target ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_target->run({data, size});
    return 0;
}
