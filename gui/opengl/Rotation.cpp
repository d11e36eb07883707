/*
 * Converts between three turning angles and a column-major rotation matrix. MakeRotationMatrix
 * multiplies one elementary turn per axis, and GetRotationAngles reads the angles back from the
 * entries of that product, so the sign and order of the turns must change in both together.
 */
#include "gui/opengl/Rotation.h"

#include <cmath>
#include <numbers>

namespace Quarx::GUI::OpenGL {
namespace {

constexpr int kOrder = 4;
constexpr float kHalfTurnDegrees = 180;
constexpr Matrix kIdentity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

Matrix MakeTurn(int axis, double angle) {
    // For axis 0 these are 1 and 2, which puts the sine at index 9 and its negative at 6; a
    // quarter turn takes z to y.
    const int from = (axis + 1) % 3;
    const int to = (axis + 2) % 3;
    Matrix turn = kIdentity;
    turn[kOrder * from + from] = turn[kOrder * to + to] = static_cast<float>(std::cos(angle));
    turn[kOrder * to + from] = static_cast<float>(std::sin(angle));
    turn[kOrder * from + to] = -turn[kOrder * to + from];
    return turn;
}

float AngleOf(double y, double x) {
    return static_cast<float>(std::atan2(y, x));
}

} // namespace

float DegreesToRadians(float degrees) {
    return static_cast<float>(degrees * (std::numbers::pi / kHalfTurnDegrees));
}

float RadiansToDegrees(float radians) {
    return static_cast<float>(radians * kHalfTurnDegrees * std::numbers::inv_pi);
}

Matrix MultiplyMatrices(const Matrix& left, const Matrix& right) {
    Matrix product{};
    for (int column = 0; column < kOrder; ++column)
        for (int row = 0; row < kOrder; ++row)
            for (int term = 0; term < kOrder; ++term)
                product[kOrder * column + row] += left[kOrder * term + row] * right[kOrder * column + term];
    return product;
}

void MakeRotationMatrix(float first, float second, float third, Matrix& matrix) {
    matrix = MultiplyMatrices(MultiplyMatrices(MakeTurn(0, first), MakeTurn(1, second)), MakeTurn(2, third));
}

void GetRotationAngles(const Matrix& matrix, float& first, float& second, float& third) {
    const float sine = -matrix[8];
    // Both arguments of each atan2 share the positive cosine of the second angle, which cancels
    // out. At a sine of 1 or more, as rounding may give, that cosine is no use.
    if (std::abs(sine) < 1) {
        first = AngleOf(matrix[9], matrix[10]);
        second = static_cast<float>(std::asin(double{sine}));
        third = AngleOf(matrix[4], matrix[0]);
        return;
    }
    // Here the first and third turns share an axis and cannot be told apart, so the first takes
    // both.
    const float pole = std::copysign(1.0f, sine);
    first = AngleOf(pole * matrix[1], pole * matrix[2]);
    second = static_cast<float>(pole * std::numbers::pi / 2);
    third = 0;
}

} // namespace Quarx::GUI::OpenGL
