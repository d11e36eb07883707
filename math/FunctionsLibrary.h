#pragma once

#include <cmath>

/// [any] The elementary functions. All are pure, and answer an argument outside their domain with
/// an infinity or a NaN. Truth values are 1 and 0; angles are in radians.
namespace Quarx::Math::FunctionsLibrary {

double Identity(double x);
double Negate(double x);
double Not(double x);
double Square(double x);
/// The larger of the two; x where either is a NaN. Inline, so that a loop over many values calls nothing for it.
inline double Max(double x, double y) {
    return y > x ? y : x;
}
/// Gives 0 for a negative argument. Inline as `Max` is.
inline double SquareRoot(double x) {
    return std::sqrt(Max(x, 0));
}
double Exp(double x);
double Log(double x);

/// Pairs of mutually inverse curves that map 0..1 onto itself: ((1 + k)^x - 1) / k and log(1 + kx) / log(1 + k), with
/// k = 1, 10, 100 and 1000.
double NormExp(double x);
double NormLog(double x);
double NormExp1(double x);
double NormLog1(double x);
double NormExp2(double x);
double NormLog2(double x);
double NormExp3(double x);
double NormLog3(double x);

/// Amplitude to decibels; 0 gives minus infinity.
double TodB(double x);
double FromdB(double x);

double Sin(double x);
double Cos(double x);
double Tan(double x);
double Sinh(double x);
double Cosh(double x);
double Tanh(double x);
double Floor(double x);
double Ceil(double x);
/// Rounds halves away from zero.
double Round(double x);
double Abs(double x);

double Average(double x, double y);
double Min(double x, double y);
double Sum(double x, double y);
double Difference(double x, double y);
double Product(double x, double y);
double Power(double x, double y);
double Division(double x, double y);
/// The length of the vector (x, y).
double Module(double x, double y);
double Distance(double x, double y);
double Equality(double x, double y);
double NotEqual(double x, double y);
double LowerThan(double x, double y);
double LowerThanEqual(double x, double y);
double GreaterThan(double x, double y);
double GreaterThanEqual(double x, double y);
double And(double x, double y);
double Or(double x, double y);
/// The remainder of the integer parts, with the sign of x; 0 when the integer part of y is 0.
double Modulo(double x, double y);
double X(double x, double y);
double Y(double x, double y);

/// Maps low..high onto 0..1. An empty range only shifts the value.
double Normalize(double value, double low, double high);
/// Maps 0..1 onto low..high.
double Denormalize(double position, double low, double high);

} // namespace Quarx::Math::FunctionsLibrary
