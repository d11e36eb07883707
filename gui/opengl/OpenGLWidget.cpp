/*
 * Keeps the camera and draws the scene through it. Setters store a value and ask for a redraw only
 * when it differs, and camera values also notify their listeners. InitGL prepares the projection
 * and the fixed drawing state that Render relies on. Render then builds the model-view matrix from
 * translation, rotation and ratios and leaves the content to DrawScene, which a subclass may
 * replace.
 */
#include "gui/opengl/OpenGLWidget.h"

#include "platform/opengl/OpenGLFunctions.h"
#include <algorithm>

namespace Quarx::GUI::OpenGL {

namespace GL = Platform::GL;

namespace {

constexpr double kFieldOfViewDegrees = 45;
// The eye sits at the origin and looks along negative z, so after the camera's translation only
// depths from -0.1 to -100 are visible.
constexpr double kNearPlane = 0.1;
constexpr double kFarPlane = 100;

using Triple = std::array<float, 3>;

constexpr Triple kRed{1, 0, 0};
constexpr Triple kGreen{0, 1, 0};
constexpr Triple kBlue{0, 0, 1};
constexpr Triple kOrange{1, 0.5f, 0};
constexpr Triple kYellow{1, 1, 0};
constexpr Triple kMagenta{1, 0, 1};

void DrawVertex(const Triple& color, const Triple& position) {
    GL::glColor3fv(color.data());
    GL::glVertex3fv(position.data());
}

// Draws the four sides without a base. The second corner wraps around, so face 3 joins corners 3
// and 0. Colours go by corner parity, which makes neighbouring sides agree along their shared
// edge.
void DrawPyramid() {
    constexpr Triple kBase[] = {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}};
    GL::glBegin(GL_TRIANGLES);
    for (size_t face = 0; face < std::size(kBase); ++face) {
        DrawVertex(kRed, {0, 1, 0});
        for (const size_t corner : {face, (face + 1) % std::size(kBase)})
            DrawVertex(corner % 2 == 0 ? kGreen : kBlue, kBase[corner]);
    }
    GL::glEnd();
}

void DrawCube() {
    constexpr struct {
        Triple color;
        Triple corners[4];
    } kFaces[] = {
        {kGreen, {{1, 1, -1}, {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}}},
        {kOrange, {{1, -1, 1}, {-1, -1, 1}, {-1, -1, -1}, {1, -1, -1}}},
        {kRed, {{1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}}},
        {kYellow, {{1, -1, -1}, {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}}},
        {kBlue, {{-1, 1, 1}, {-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}}},
        {kMagenta, {{1, 1, -1}, {1, 1, 1}, {1, -1, 1}, {1, -1, -1}}},
    };
    GL::glBegin(GL_QUADS);
    for (const auto& [color, corners] : kFaces)
        for (const Triple& corner : corners)
            DrawVertex(color, corner);
    GL::glEnd();
}

} // namespace

void COpenGLWidget::SetRatio(EAxis axis, float ratio) {
    if (std::exchange(m_ratios[axis], ratio) != ratio)
        Invalidate();
}

void COpenGLWidget::Change(CameraValue& cameraValue, float value) {
    // The exchange stores the value before listeners are told, so they read the new one. Rotations
    // are compared in radians.
    if (std::exchange(cameraValue.value, value) == value)
        return;
    Invalidate();
    cameraValue.changed.Notify();
}

void COpenGLWidget::ResetView() {
    // All six values are reset before the first event, so no listener sees a half-reset camera.
    for (const EAxis axis : {kX, kY, kZ}) {
        m_translation[axis].value = m_translation[axis].defaultValue;
        m_rotation[axis].value = m_rotation[axis].defaultValue;
    }
    Invalidate();
    for (CameraValue& distance : m_translation)
        distance.changed.Notify();
    NotifyRotationChanged();
}

void COpenGLWidget::NotifyRotationChanged() {
    for (CameraValue& angle : m_rotation)
        angle.changed.Notify();
}

Matrix COpenGLWidget::GetRotationMatrix() const {
    Matrix rotation;
    MakeRotationMatrix(m_rotation[kX].value, m_rotation[kY].value, m_rotation[kZ].value, rotation);
    return rotation;
}

void COpenGLWidget::InitGL() {
    // A view may have no height or width. At least 1 keeps the aspect ratio finite: 200 by 0 gives
    // 200.
    const int width = std::max(GetSize().width, 1);
    const int height = std::max(GetSize().height, 1);
    GL::glViewport(0, 0, width, height);
    GL::glMatrixMode(GL_PROJECTION);
    // gluPerspective multiplies the current matrix, so without this each further run would stack
    // another projection on the last.
    GL::glLoadIdentity();
    GL::gluPerspective(kFieldOfViewDegrees, static_cast<float>(width) / static_cast<float>(height), kNearPlane,
                       kFarPlane);
    GL::glMatrixMode(GL_MODELVIEW);
    GL::glLoadIdentity();

    GL::glClearColor(0, 0, 0, 0);
    GL::glClearDepth(1);
    GL::glDepthFunc(GL_LEQUAL);
    GL::glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GL::glShadeModel(GL_SMOOTH);
    for (const GLenum feature :
         {GL_DEPTH_TEST, GL_BLEND, GL_LINE_SMOOTH, GL_POINT_SMOOTH, GL_POLYGON_SMOOTH, GL_MULTISAMPLE})
        GL::glEnable(feature);
    for (const GLenum hint :
         {GL_PERSPECTIVE_CORRECTION_HINT, GL_LINE_SMOOTH_HINT, GL_POLYGON_SMOOTH_HINT, GL_POINT_SMOOTH_HINT})
        GL::glHint(hint, GL_NICEST);
}

// OpenGL applies the last transformation first, so a vertex is scaled, rotated, then translated.
// With an x ratio of 2, an x translation of 3 and no rotation, x = 1 becomes 2, then 5. The push
// and pop keep whatever DrawScene does to the matrix out of the next frame.
void COpenGLWidget::Render() {
    GL::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GL::glMatrixMode(GL_MODELVIEW);
    GL::glPushMatrix();
    GL::glLoadIdentity();
    GL::glTranslatef(GetTranslationX(), GetTranslationY(), GetTranslationZ());
    GL::glMultMatrixf(GetRotationMatrix().data());
    GL::glScalef(m_ratios[kX], m_ratios[kY], m_ratios[kZ]);
    DrawScene();
    GL::glPopMatrix();
}

void COpenGLWidget::DrawScene() {
    constexpr float kDistanceApart = 3;
    // Translations add up: the pyramid is centred at -1.5, and moving on by 3 puts the cube at
    // 1.5. Both are 2 wide, which leaves a gap of 1.
    GL::glTranslatef(-kDistanceApart / 2, 0, 0);
    DrawPyramid();
    GL::glTranslatef(kDistanceApart, 0, 0);
    DrawCube();
}

} // namespace Quarx::GUI::OpenGL
