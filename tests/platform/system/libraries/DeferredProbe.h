#pragma once

#include <cstddef>

// Functions of every kind of signature that a call through a generated stub has to pass on untouched: arguments in
// every integer and vector register and past them on the stack, a variadic call's vector count in %al, small
// structures in registers, large ones in memory and returned through a hidden pointer.
extern "C" {

struct SProbeSmall {
    int count;
    double scale;
};

struct SProbeLarge {
    long values[5];
};

long ProbeIntegers(int a, long b, short c, signed char d, long e, int f, long g, long h);
double ProbeFloats(float a, double b, double c, double d, double e, double f, double g, double h, double i, float j);
int ProbeFormat(char* text, std::size_t size, const char* format, ...);
SProbeLarge ProbeStructures(SProbeSmall small, SProbeLarge large, int a, double b);
}
