/*
 * Functions whose results depend on their arguments' values and positions, so that a call passed
 * on through a stub can be compared with the expected result. They keep no state.
 */
#include "tests/platform/system/libraries/DeferredProbe.h"

#include <cstdarg>
#include <cstdio>

// Keeps the functions visible to a lookup by name even in a build that hides symbols by default.
#define PROBE_EXPORT __attribute__((visibility("default")))

// Each argument weighs differently, so that any one lost, moved or swapped changes the result.
extern "C" PROBE_EXPORT long ProbeIntegers(int a, long b, short c, signed char d, long e, int f, long g, long h) {
    // With every argument 1 the sum is 76; losing d would give 69.
    return a + 3 * b + 5 * c + 7 * d + 11 * e + 13 * f + 17 * g + 19 * h;
}

extern "C" PROBE_EXPORT double ProbeFloats(float a, double b, double c, double d, double e, double f, double g,
                                           double h, double i, float j) {
    return a + 3 * b + 5 * c + 7 * d + 11 * e + 13 * f + 17 * g + 19 * h + 23 * i + 29 * j;
}

extern "C" PROBE_EXPORT int ProbeFormat(char* text, std::size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // Returns the length of the whole text without its terminator, even when size cuts the text
    // short.
    const int length = std::vsnprintf(text, size, format, arguments);
    va_end(arguments);
    return length;
}

extern "C" PROBE_EXPORT SProbeLarge ProbeStructures(SProbeSmall small, SProbeLarge large, int a, double b) {
    SProbeLarge result{};
    // The index gives each element its own value. With values of 10, scale 2, count 3, a 1 and b
    // 0.5, element 0 is 20+0+1+0 = 21 and element 1 is 20+3+1+1 = 25.
    for (int index = 0; index < 5; ++index)
        result.values[index] = static_cast<long>(large.values[index] * small.scale) + small.count * index + a +
                               static_cast<long>(b * (index + 1));
    return result;
}
