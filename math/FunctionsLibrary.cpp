/*
 * Plain functions of one or two doubles, without state, so they can be called in any order and
 * from any thread. Comparisons and logic go through one helper that yields exactly 1 or 0, and
 * Round and Modulo share another that removes negative zero. Errors are not reported: a NaN or an
 * infinity simply passes through the arithmetic.
 */
#include "math/FunctionsLibrary.h"

#include <cmath>

namespace Quarx::Math::FunctionsLibrary {

namespace {

// Natural logarithms of 1 + k and their reciprocals, for the four curve pairs. A logarithm and its
// reciprocal must change together, or the curves stop being inverses.
constexpr double kLn2 = 0.6931471805599453;
constexpr double kLn11 = 2.3978952727983707;
constexpr double kLn101 = 4.61512051684126;
constexpr double kLn1001 = 6.90875477931522;
constexpr double kInverseLn2 = 1.4426950408889634;
constexpr double kInverseLn11 = 0.4170323914242463;
constexpr double kInverseLn101 = 0.21667906533553166;
constexpr double kInverseLn1001 = 0.1447438839476537;

double Truth(bool condition) {
    return condition ? 1.0 : 0.0;
}

/// Whole-number results have one zero, as integers do.
double WithoutNegativeZero(double x) {
    // Negative zero compares equal to 0, so it is replaced by the positive one; a NaN fails the
    // test and is returned.
    return x == 0 ? 0.0 : x;
}

} // namespace

double Identity(double x) {
    return x;
}
double Negate(double x) {
    return -x;
}
double Not(double x) {
    return Truth(x == 0);
}
double Square(double x) {
    return x * x;
}
double Exp(double x) {
    return std::exp(x);
}
double Log(double x) {
    return std::log(x);
}
double NormExp(double x) {
    // exp(x * ln 2) is 2^x: 0.5 gives about 0.414, which NormLog turns back into 0.5.
    return std::exp(x * kLn2) - 1;
}
double NormLog(double x) {
    return std::log(x + 1) * kInverseLn2;
}
double NormExp1(double x) {
    return (std::exp(x * kLn11) - 1) * 0.1;
}
double NormLog1(double x) {
    return std::log(x * 10 + 1) * kInverseLn11;
}
double NormExp2(double x) {
    return (std::exp(x * kLn101) - 1) * 0.01;
}
double NormLog2(double x) {
    return std::log(x * 100 + 1) * kInverseLn101;
}
double NormExp3(double x) {
    return (std::exp(x * kLn1001) - 1) * 0.001;
}
double NormLog3(double x) {
    return std::log(x * 1000 + 1) * kInverseLn1001;
}
double TodB(double x) {
    // An amplitude of 10 gives 20 dB; a negative one gives a NaN.
    return std::log10(x) * 20;
}
double FromdB(double x) {
    return std::pow(10.0, x * 0.05);
}
double Sin(double x) {
    return std::sin(x);
}
double Cos(double x) {
    return std::cos(x);
}
double Tan(double x) {
    return std::tan(x);
}
double Sinh(double x) {
    return std::sinh(x);
}
double Cosh(double x) {
    return std::cosh(x);
}
double Tanh(double x) {
    return std::tanh(x);
}
double Floor(double x) {
    return std::floor(x);
}
double Ceil(double x) {
    return std::ceil(x);
}
double Round(double x) {
    // Moves half a unit away from zero, then cuts: 2.5 gives 3, -2.5 gives -3, and -0.3 would give
    // negative zero.
    return WithoutNegativeZero(std::trunc(x > 0 ? x + 0.5 : x - 0.5));
}
double Abs(double x) {
    return std::fabs(x);
}

double Average(double x, double y) {
    return (x + y) * 0.5;
}
double Min(double x, double y) {
    // A comparison with a NaN is false, so x is returned where either is a NaN.
    return y < x ? y : x;
}
double Sum(double x, double y) {
    return x + y;
}
double Difference(double x, double y) {
    return x - y;
}
double Product(double x, double y) {
    return x * y;
}
double Power(double x, double y) {
    return std::pow(x, y);
}
double Division(double x, double y) {
    return x / y;
}
double Module(double x, double y) {
    return std::sqrt(y * y + x * x);
}
double Distance(double x, double y) {
    return std::fabs(x - y);
}
double Equality(double x, double y) {
    return Truth(x == y);
}
double NotEqual(double x, double y) {
    return Truth(x != y);
}
double LowerThan(double x, double y) {
    return Truth(x < y);
}
double LowerThanEqual(double x, double y) {
    return Truth(x <= y);
}
double GreaterThan(double x, double y) {
    return Truth(x > y);
}
double GreaterThanEqual(double x, double y) {
    return Truth(x >= y);
}
double And(double x, double y) {
    // Any nonzero value counts as true, a NaN included.
    return Truth(x != 0 && y != 0);
}
double Or(double x, double y) {
    return Truth(x != 0 || y != 0);
}
double X(double x, double /*y*/) {
    return x;
}
double Y(double /*x*/, double y) {
    return y;
}

double Modulo(double x, double y) {
    const double divisor = std::trunc(y);
    // The divisor is tested after truncation, so 0.7 counts as 0. Otherwise 7.9 and 3.5 become 7
    // and 3 and give 1; -6 and 3 would give negative zero.
    return divisor == 0 ? 0.0 : WithoutNegativeZero(std::fmod(std::trunc(x), divisor));
}

double Normalize(double value, double low, double high) {
    // Also true for a reversed range: 3 in 4..2 gives -1 / -2, which is 0.5. Equal or NaN bounds
    // take the other branch.
    return std::islessgreater(low, high) ? (value - low) / (high - low) : value - low;
}

double Denormalize(double position, double low, double high) {
    // An empty range gives low for any finite position, so it does not undo the shift that
    // Normalize makes there.
    return (high - low) * position + low;
}

} // namespace Quarx::Math::FunctionsLibrary
