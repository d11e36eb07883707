#pragma once

#include <as_context.h>

#include <cmath>
#include <cstdint>
#include <limits>

// The arithmetic that generated code calls instead of doing it inline. Operands and results are variables of the
// script, passed by address; the result may be one of the operands.

/// For routines that remove their own arguments from the machine stack.
#define JIT_STDCALL [[gnu::stdcall]]

namespace Quarx::AngelScriptEngine::Jit {

/// All powers write their result only when it did not overflow. Only plus infinity counts as an overflow.
template <class Real>
void PowReal(const Real& base, double exponent, bool& overflow, Real& result) {
    // Passing through memory drops the extra range of the x87 registers.
    const volatile Real power = static_cast<Real>(std::pow(static_cast<double>(base), exponent));
    overflow = power >= std::numeric_limits<Real>::infinity();
    if (!overflow)
        result = power;
}

inline void PowFloat(const float& base, const float& exponent, bool& overflow, float& result) {
    PowReal(base, exponent, overflow, result);
}

inline void PowDouble(const double& base, const double& exponent, bool& overflow, double& result) {
    PowReal(base, exponent, overflow, result);
}

inline void PowDoubleInt(const double& base, int32_t exponent, bool& overflow, double& result) {
    PowReal(base, exponent, overflow, result);
}

template <class Integer, Integer (*libraryPower)(Integer, Integer, bool&)>
void PowInteger(const Integer& base, const Integer& exponent, bool& overflow, Integer& result) {
    const Integer power = libraryPower(base, exponent, overflow);
    if (!overflow)
        result = power;
}

inline constexpr auto PowInt64 = PowInteger<AngelScript::asINT64, AngelScript::as_powi64>;
inline constexpr auto PowUInt64 = PowInteger<AngelScript::asQWORD, AngelScript::as_powu64>;

JIT_STDCALL inline float ModFloat(const float& dividend, const float& divisor) {
    return static_cast<float>(std::fmod(static_cast<double>(dividend), static_cast<double>(divisor)));
}

JIT_STDCALL inline double ModDouble(const double& dividend, const double& divisor) {
    return std::fmod(dividend, divisor);
}

JIT_STDCALL inline void MulInt64(const uint64_t& a, const uint64_t& b, uint64_t& result) {
    result = a * b;
}

/// The caller of these two rules out a zero divisor and an overflow.
JIT_STDCALL inline void DivInt64(const int64_t& a, const int64_t& b, int64_t& result) {
    result = a / b;
}

JIT_STDCALL inline void ModInt64(const int64_t& a, const int64_t& b, int64_t& result) {
    result = a % b;
}

/// These two answer 1, and write nothing, for a zero divisor.
JIT_STDCALL inline int32_t DivUInt64(const uint64_t& a, const uint64_t& b, uint64_t& result) {
    if (b == 0)
        return 1;
    result = a / b;
    return 0;
}

JIT_STDCALL inline int32_t ModUInt64(const uint64_t& a, const uint64_t& b, uint64_t& result) {
    if (b == 0)
        return 1;
    result = a % b;
    return 0;
}

JIT_STDCALL inline void ShiftLeftInt64(const uint64_t& a, const uint8_t& count, uint64_t& result) {
    result = a << count % 64;
}

JIT_STDCALL inline void ShiftRightUInt64(const uint64_t& a, const uint8_t& count, uint64_t& result) {
    result = a >> count % 64;
}

JIT_STDCALL inline void ShiftRightInt64(const int64_t& a, const uint8_t& count, int64_t& result) {
    result = a >> count % 64;
}

JIT_STDCALL inline int32_t CompareInt64(const int64_t& a, const int64_t& b) {
    return (a > b) - (a < b);
}

JIT_STDCALL inline int32_t CompareUInt64(const uint64_t& a, const uint64_t& b) {
    return (a > b) - (a < b);
}

/// Real numbers are truncated. Negative ones become unsigned as their signed 64-bit value would.
template <class From, class To>
void Convert(const From& source, To& target) {
    const From value = source;
    if constexpr (std::is_floating_point_v<From> && std::is_unsigned_v<To>) {
        if (value < 0x1p63) {
            target = static_cast<To>(static_cast<int64_t>(value));
            return;
        }
    }
    target = static_cast<To>(value);
}

} // namespace Quarx::AngelScriptEngine::Jit
