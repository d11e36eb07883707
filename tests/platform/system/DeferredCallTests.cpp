/*
 * Calls functions of a probe library through stubs and compares the answers with those of the same
 * functions fetched by dlsym. The signatures are chosen to fill the places where arguments travel,
 * so that a resolver which disturbs any of them on the first call gives a wrong answer. The last
 * test covers what the stubs cannot resolve.
 */
#include "tests/platform/system/libraries/DeferredProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <dlfcn.h>

// The program links because a stub stands for each of these two; the failure comes only at the
// call.
extern "C" int ProbeAbsent();
extern "C" int AbsentFunction();

namespace {

/// The probe's own function of that name, loaded straight from it.
template <class Function>
Function* Direct(const char* name) {
    // The handle is never closed, so the pointers stay valid. RTLD_LOCAL keeps the probe's names
    // out of the global lookup, and dlsym on the handle asks the library and not the stubs.
    static void* const probe = dlopen(QUARX_DEFERRED_PROBE, RTLD_NOW | RTLD_LOCAL);
    return reinterpret_cast<Function*>(dlsym(probe, name));
}

// Arrays inside a structure cannot be compared with ==, while std::array can and is printed value
// by value on failure.
std::array<long, 5> Values(const SProbeLarge& large) {
    std::array<long, 5> values{};
    std::copy(std::begin(large.values), std::end(large.values), values.begin());
    return values;
}

// Each stub is called twice: first through the resolver, which loads the probe, then straight through its slot.
TEST(DeferredCall, ACallThroughTheStubGetsWhatTheFunctionItselfAnswers) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // On x86-64 Linux six integers travel in registers and eight floating-point numbers in
        // others, so this call and the next also leave two arguments each on the stack.
        EXPECT_EQ(ProbeIntegers(1, -2, 3, -4, 5, 6, -7, 8),
                  Direct<decltype(ProbeIntegers)>("ProbeIntegers")(1, -2, 3, -4, 5, 6, -7, 8));
        EXPECT_EQ(ProbeFloats(0.5f, 1.25, -2, 3.5, 4, -5.75, 6, 7.125, -8, 9.5f),
                  Direct<decltype(ProbeFloats)>("ProbeFloats")(0.5f, 1.25, -2, 3.5, 4, -5.75, 6, 7.125, -8, 9.5f));

        const char* const format = "%d %.3f %s %.2e %ld %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f";
        std::array<char, 160> stubbed{};
        std::array<char, 160> direct{};
        // A variadic call also passes the number of vector registers used in al, which has to
        // survive the resolver as well.
        const int length = ProbeFormat(stubbed.data(), stubbed.size(), format, 42, 3.14159, "text", -1.5e-7, 9L, 1.0,
                                       2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0);
        EXPECT_EQ(length, Direct<decltype(ProbeFormat)>("ProbeFormat")(direct.data(), direct.size(), format, 42,
                                                                       3.14159, "text", -1.5e-7, 9L, 1.0, 2.0, 3.0, 4.0,
                                                                       5.0, 6.0, 7.0, 8.0));
        EXPECT_STREQ(stubbed.data(), direct.data());
        // The text is spelled out too, since two buffers that are wrong in the same way would
        // agree.
        EXPECT_STREQ(stubbed.data(), "42 3.142 text -1.50e-07 9 1.0 2.0 3.0 4.0 5.0 6.0 7.0 8.0");

        const SProbeSmall small{3, 1.5};
        const SProbeLarge large{{10, -20, 30, -40, 50}};
        // A structure of more than 16 bytes comes back through a hidden pointer in the first
        // integer register, which moves the other arguments along by one.
        EXPECT_EQ(Values(ProbeStructures(small, large, 7, 0.25)),
                  Values(Direct<decltype(ProbeStructures)>("ProbeStructures")(small, large, 7, 0.25)));
    }
}

// As the loader would have ended the program at its start, had it been linked to them.
TEST(DeferredCall, AFunctionOrLibraryThatIsNotThereEndsTheProcessNamingIt) {
    // EXPECT_EXIT runs the call in a child process and matches its error output, so the test
    // itself goes on after the exit with 127.
    EXPECT_EXIT(ProbeAbsent(), testing::ExitedWithCode(127),
                "symbol lookup error: .*libquarx_deferred_probe.so: undefined symbol: ProbeAbsent");
    EXPECT_EXIT(AbsentFunction(), testing::ExitedWithCode(127),
                "error while loading shared libraries: libquarx_absent.so.1: cannot open shared object file");
}

} // namespace
