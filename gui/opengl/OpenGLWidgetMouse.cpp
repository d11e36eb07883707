// The part of COpenGLWidget that moves the camera with the mouse.

#include "gui/opengl/OpenGLWidget.h"

#include "platform/opengl/OpenGLFunctions.h"

#include <algorithm>
#include <cmath>

namespace Quarx::GUI::OpenGL {

namespace GL = Platform::GL;

namespace {

using Core::C2DPoint;

// A wheel delta of 2 moves the view by 0.6, or by 0.06 in the fine step.
constexpr float kWheelStep = 0.3f;
constexpr float kFineWheelStep = 0.03f;
constexpr float kFarthestByWheel = -10;
// A vector no longer than this counts as having no direction, which also keeps Normalized from
// dividing by zero.
constexpr double kShortestVector = 4.37114e-5;
// Stands in for the modelview matrix in the GLU calls, so their points are in eye space, where the
// widget's translation applies.
constexpr double kIdentity[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Vector {
    double x = 0;
    double y = 0;
    double z = 0;
};

double Dot(const Vector& a, const Vector& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector Cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// The zero vector for one that is too short to have a direction.
Vector Normalized(const Vector& vector) {
    const double length = std::sqrt(Dot(vector, vector));
    return length > kShortestVector ? Vector{vector.x / length, vector.y / length, vector.z / length} : Vector{};
}

/// The trackball is as large as the widget; points beside it go to its rim.
Vector ToSphere(const C2DPoint& point, const Vector& center, const Core::C2DSize& size) {
    // Maps the width to about -1 to 1: with a width of 201 and the center at 100, x = 200 gives 1.
    // A width of 1 would divide by zero, so OnMouseDrag turns such sizes away.
    const double x = (point.x - center.x) * 2 / (size.width - 1);
    const double y = (point.y - center.y) * -2 / (size.height - 1);
    // Inside the circle z completes a unit vector. Outside it z is 0 and the normalization pulls
    // the point to the rim: (3, 4) becomes (0.6, 0.8, 0).
    return Normalized({x, y, std::sqrt(std::max(0.0, 1 - x * x - y * y))});
}

/// Needs a current context.
Matrix TurnBy(float degrees, const Vector& axis, const Matrix& rotation) {
    Matrix turned{};
    GL::glMatrixMode(GL_MODELVIEW);
    // The caller's modelview matrix is put back by the pop, so the result must be read before
    // that. The matrix mode stays GL_MODELVIEW.
    GL::glPushMatrix();
    GL::glLoadIdentity();
    // OpenGL multiplies from the right, so the new turn stands left of the old rotation and acts
    // after it, about the axes of the eye.
    GL::glRotated(degrees, axis.x, axis.y, axis.z);
    GL::glMultMatrixf(rotation.data());
    GL::glGetFloatv(GL_MODELVIEW_MATRIX, turned.data());
    GL::glPopMatrix();
    return turned;
}

} // namespace

// A copy of the viewport and projection matrix, with which points can be converted after the
// context is no longer current.
struct COpenGLWidget::CMouseTarget::Projection {
    Vector Unproject(const C2DPoint& point, double depth) const {
        Vector result;
        GL::gluUnProject(point.x, point.y, depth, kIdentity, matrix, viewport, &result.x, &result.y, &result.z);
        return result;
    }

    /// Where the ray through the point meets the plane at that z.
    Vector ToPlane(const C2DPoint& point, double z) const {
        const Vector near = Unproject(point, 0);
        const Vector far = Unproject(point, 1);
        // Equal depths give no ray to follow and would divide by zero. If both ends of a pan come
        // out this way, their difference is zero and nothing moves.
        if (near.z == far.z)
            return {0, 0, z};
        // With near.z = -1, far.z = -11 and z = -6 the fraction is 5 / 10, halfway along the ray.
        const double fraction = (near.z - z) / (near.z - far.z);
        return {std::lerp(near.x, far.x, fraction), std::lerp(near.y, far.y, fraction), z};
    }

    /// With y from the top. A point in the plane of the eye has no picture, and stands for the middle.
    Vector ToWidget(const Vector& point, const Core::C2DSize& size) const {
        Vector window;
        if (!GL::gluProject(point.x, point.y, point.z, kIdentity, matrix, viewport, &window.x, &window.y, &window.z))
            return {size.width / 2.0, size.height / 2.0};
        return {window.x, size.height - window.y};
    }

    int viewport[4] = {};
    double matrix[16] = {};
};

// The capture lasts until OnLeftButtonUp; the other handlers leave it alone while m_dragging is
// set.
void COpenGLWidget::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event) {
    m_lastPosition = event.GetPosition();
    m_dragging = true;
    m_widget.m_gesture.Capture();
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(const IMouseEvent&) {
    m_dragging = false;
    m_widget.m_gesture.Release();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(const IMouseEvent&) {
    m_widget.m_gesture.Capture();
    m_widget.ResetView();
    ReleaseUnlessDragging();
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event) {
    const float step = event.IsKeyPressed(kModifierShift) ? kFineWheelStep : kWheelStep;
    const float z = m_widget.GetTranslationZ() - static_cast<float>(event.GetDelta()) * step;
    m_widget.m_gesture.Capture();
    // The wheel keeps z between -10 and 0: one notch out from -9.9 would give -10.2 and stops at
    // -10.
    m_widget.SetTranslationZ(std::clamp(z, kFarthestByWheel, 0.0f));
    ReleaseUnlessDragging();
}

void COpenGLWidget::CMouseTarget::ReleaseUnlessDragging() {
    if (!m_dragging)
        m_widget.m_gesture.Release();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(const IMouseEvent& event) {
    if (!m_dragging)
        return;
    const C2DPoint to = event.GetPosition();
    // The position advances even if this move is then skipped, so the next one does not make up
    // for it with a jump.
    const C2DPoint from = std::exchange(m_lastPosition, to);
    const Core::C2DSize size = m_widget.GetSize();
    // MakeCurrent comes last, so no early return leaves the context current.
    if (size.width < 2 || size.height < 2 || !m_widget.MakeCurrent())
        return;
    Projection projection;
    GL::glGetIntegerv(GL_VIEWPORT, projection.viewport);
    GL::glGetDoublev(GL_PROJECTION_MATRIX, projection.matrix);
    m_widget.ClearCurrent();

    const bool bothButtons = event.IsButtonPressed(kButtonLeft) && event.IsButtonPressed(kButtonRight);
    if (bothButtons || event.IsKeyPressed(kModifierControl))
        Pan(projection, from, to);
    else
        Rotate(projection, from, to);
}

/// The points count y from the top and OpenGL from the bottom, hence the opposite signs.
void COpenGLWidget::CMouseTarget::Pan(const Projection& projection, const C2DPoint& from, const C2DPoint& to) {
    // Both points go to the plane at the translation's depth, so the drag is measured where the
    // scene's origin lies.
    const Vector start = projection.ToPlane(from, m_widget.GetTranslationZ());
    const Vector end = projection.ToPlane(to, m_widget.GetTranslationZ());
    m_widget.SetTranslationX(static_cast<float>(m_widget.GetTranslationX() + (end.x - start.x)));
    m_widget.SetTranslationY(static_cast<float>(m_widget.GetTranslationY() + (start.y - end.y)));
}

void COpenGLWidget::CMouseTarget::Rotate(const Projection& projection, const C2DPoint& from, const C2DPoint& to) {
    const Core::C2DSize size = m_widget.GetSize();
    // The trackball is centered where the translated origin appears, not in the middle of the
    // widget.
    const Vector center =
        projection.ToWidget({m_widget.GetTranslationX(), m_widget.GetTranslationY(), m_widget.GetTranslationZ()}, size);
    const Vector start = ToSphere(from, center, size);
    const Vector end = ToSphere(to, center, size);
    const Vector axis = Normalized(Cross(start, end));
    // The axis is zero if the pointer did not move on the sphere; there is then no turn and no
    // notification.
    if (Dot(axis, axis) == 0 || !m_widget.MakeCurrent())
        return;
    // Rounding can take the product of two unit vectors just past 1, for which acos would give
    // NaN.
    const auto angle = static_cast<float>(std::acos(std::clamp(Dot(start, end), -1.0, 1.0)));
    const Matrix turned = TurnBy(RadiansToDegrees(angle), axis, m_widget.GetRotationMatrix());
    m_widget.ClearCurrent();

    // The angles are written straight into the fields, so the redraw and the notification follow
    // here, once for the three.
    auto& angles = m_widget.m_rotation;
    GetRotationAngles(turned, angles[kX].value, angles[kY].value, angles[kZ].value);
    m_widget.Invalidate();
    m_widget.NotifyRotationChanged();
}

} // namespace Quarx::GUI::OpenGL
