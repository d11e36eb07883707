/*
 * Supplies the table of global math functions for scripts and registers it in one pass. Most rows
 * point at an instance of `Unary` or `Binary`, which wraps a standard function chosen in its
 * `float` overload; the bit conversions, `closeTo` and `fraction` have code of their own. None of
 * them keeps state or raises a script exception, so a domain error such as the root of a negative
 * number comes back as the floating-point result.
 */
#include "script/engine/ASMath.h"

#include "script/engine/ASNativeTable.h"

#include <angelscript.h>

#include <bit>
#include <cmath>
#include <cstdint>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

// Reinterprets the bits without converting the number: 1065353216 (0x3F800000) gives 1.0. The
// 64-bit pair has its own names so that `asFUNCTION` can take an address without choosing an
// overload.
float FromBits(std::uint32_t bits) {
    return std::bit_cast<float>(bits);
}
std::uint32_t ToBits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}
double FromBits64(std::uint64_t bits) {
    return std::bit_cast<double>(bits);
}
std::uint64_t ToBits64(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

/// Equal, or within `epsilon` of each other: absolutely beside zero, relatively elsewhere.
template <class Number>
bool CloseTo(Number a, Number b, Number epsilon) {
    // Catches equal infinities and two zeros, for which the steps below would compute NaN and
    // answer false.
    if (a == b)
        return true;
    const Number difference = std::fabs(a - b);
    // Beside zero the quotient below is 1 however small the other number is, so 0 and 0.000005 are
    // close by the default 0.00001 only through this test.
    if ((a == 0 || b == 0) && difference < epsilon)
        return true;
    // The divisor is the sum of both magnitudes: 1000 and 1000.01 give about 0.000005 and are
    // close, 1 and 1.01 give about 0.005 and are not.
    return difference / (std::fabs(a) + std::fabs(b)) < epsilon;
}

// The sign is kept: -2.75 gives -0.75, not 0.25.
float Fraction(float value) {
    float whole = 0;
    return std::modf(value, &whole);
}

// The parameter's type picks the `float` overload of a name such as `std::cos`, and the instance
// gives the table one unambiguous address.
template <float (*function)(float)>
float Unary(float value) {
    return function(value);
}

template <float (*function)(float, float)>
float Binary(float a, float b) {
    return function(a, b);
}

// The null type makes `RegisterNativeFunctions` register the row as a global function.
#define QUARX_MATH_ROW(declaration, function)                                                                          \
    { nullptr, declaration, asFUNCTION(function), asCALL_CDECL }

const SNativeFunction kMathFunctions[] = {
    QUARX_MATH_ROW("float fpFromIEEE(uint)", FromBits),
    QUARX_MATH_ROW("uint fpToIEEE(float)", ToBits),
    QUARX_MATH_ROW("double fpFromIEEE(uint64)", FromBits64),
    QUARX_MATH_ROW("uint64 fpToIEEE(double)", ToBits64),
    QUARX_MATH_ROW("bool closeTo(float, float, float = 0.00001f)", CloseTo<float>),
    QUARX_MATH_ROW("bool closeTo(double, double, double = 0.0000000001)", CloseTo<double>),
    QUARX_MATH_ROW("float cos(float)", Unary<std::cos>),
    QUARX_MATH_ROW("float sin(float)", Unary<std::sin>),
    QUARX_MATH_ROW("float tan(float)", Unary<std::tan>),
    QUARX_MATH_ROW("float acos(float)", Unary<std::acos>),
    QUARX_MATH_ROW("float asin(float)", Unary<std::asin>),
    QUARX_MATH_ROW("float atan(float)", Unary<std::atan>),
    QUARX_MATH_ROW("float atan2(float, float)", Binary<std::atan2>),
    QUARX_MATH_ROW("float cosh(float)", Unary<std::cosh>),
    QUARX_MATH_ROW("float sinh(float)", Unary<std::sinh>),
    QUARX_MATH_ROW("float tanh(float)", Unary<std::tanh>),
    QUARX_MATH_ROW("float log(float)", Unary<std::log>),
    QUARX_MATH_ROW("float log10(float)", Unary<std::log10>),
    QUARX_MATH_ROW("float pow(float, float)", Binary<std::pow>),
    QUARX_MATH_ROW("float sqrt(float)", Unary<std::sqrt>),
    QUARX_MATH_ROW("float ceil(float)", Unary<std::ceil>),
    QUARX_MATH_ROW("float abs(float)", Unary<std::fabs>),
    QUARX_MATH_ROW("float floor(float)", Unary<std::floor>),
    QUARX_MATH_ROW("float fraction(float)", Fraction),
};

#undef QUARX_MATH_ROW

} // namespace

void RegisterScriptMathFunctions(asIScriptEngine& library) {
    RegisterNativeFunctions(library, kMathFunctions);
}

} // namespace Quarx::AngelScriptEngine
