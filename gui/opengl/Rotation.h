#pragma once

#include <array>

namespace Quarx::GUI::OpenGL {

/// Column-major: row r of column c is at 4c + r.
using Matrix = std::array<float, 16>;

float DegreesToRadians(float degrees);
float RadiansToDegrees(float radians);

Matrix MultiplyMatrices(const Matrix& left, const Matrix& right);

/// The product of the turns about x, y and z, in this order, by angles in radians. Each turn is clockwise as seen from
/// the tip of its axis.
void MakeRotationMatrix(float first, float second, float third, Matrix& matrix);
/// Angles that rebuild the rotation. Where the second is a quarter turn, the third is 0.
void GetRotationAngles(const Matrix& matrix, float& first, float& second, float& third);

} // namespace Quarx::GUI::OpenGL
