#pragma once

#include "foundation/core/Capture.h"
#include "gui/opengl/OpenGLWidgetBase.h"
#include "gui/opengl/Rotation.h"

namespace Quarx::GUI::OpenGL {

/// [main] An OpenGL view with a camera: the scene is scaled by the ratios, rotated, then translated. A drag turns it
/// like a trackball, a drag with Control or both buttons pans it, the wheel moves it in depth, and a right press resets
/// it. By itself it shows a demonstration scene.
class COpenGLWidget : public COpenGLWidgetBase {
public:
    COpenGLWidget() : m_mouseTarget(*this) {}

    float GetXRatio() const { return m_ratios[kX]; }
    float GetYRatio() const { return m_ratios[kY]; }
    float GetZRatio() const { return m_ratios[kZ]; }
    void SetXRatio(float ratio) { SetRatio(kX, ratio); }
    void SetYRatio(float ratio) { SetRatio(kY, ratio); }
    void SetZRatio(float ratio) { SetRatio(kZ, ratio); }

    float GetTranslationX() const { return m_translation[kX].value; }
    float GetTranslationY() const { return m_translation[kY].value; }
    float GetTranslationZ() const { return m_translation[kZ].value; }
    void SetTranslationX(float distance) { Change(m_translation[kX], distance); }
    void SetTranslationY(float distance) { Change(m_translation[kY], distance); }
    void SetTranslationZ(float distance) { Change(m_translation[kZ], distance); }
    Core::IEventProvider& GetTranslationXChangedEvent() { return m_translation[kX].changed; }
    Core::IEventProvider& GetTranslationYChangedEvent() { return m_translation[kY].changed; }
    Core::IEventProvider& GetTranslationZChangedEvent() { return m_translation[kZ].changed; }

    float GetRotationX() const { return RadiansToDegrees(m_rotation[kX].value); }
    float GetRotationY() const { return RadiansToDegrees(m_rotation[kY].value); }
    float GetRotationZ() const { return RadiansToDegrees(m_rotation[kZ].value); }
    void SetRotationX(float degrees) { Change(m_rotation[kX], DegreesToRadians(degrees)); }
    void SetRotationY(float degrees) { Change(m_rotation[kY], DegreesToRadians(degrees)); }
    void SetRotationZ(float degrees) { Change(m_rotation[kZ], DegreesToRadians(degrees)); }
    Core::IEventProvider& GetRotationXChangedEvent() { return m_rotation[kX].changed; }
    Core::IEventProvider& GetRotationYChangedEvent() { return m_rotation[kY].changed; }
    Core::IEventProvider& GetRotationZChangedEvent() { return m_rotation[kZ].changed; }

    /// The camera takes these only at the next reset.
    void SetDefaultTranslationX(float distance) { m_translation[kX].defaultValue = distance; }
    void SetDefaultTranslationY(float distance) { m_translation[kY].defaultValue = distance; }
    void SetDefaultTranslationZ(float distance) { m_translation[kZ].defaultValue = distance; }
    void SetDefaultRotationX(float degrees) { m_rotation[kX].defaultValue = DegreesToRadians(degrees); }
    void SetDefaultRotationY(float degrees) { m_rotation[kY].defaultValue = DegreesToRadians(degrees); }
    void SetDefaultRotationZ(float degrees) { m_rotation[kZ].defaultValue = DegreesToRadians(degrees); }
    /// Fires all six events, whether or not anything changed.
    void ResetView();
    void NotifyRotationChanged();

    /// The gesture around the changes that the mouse makes.
    Core::ICapture& GetCapture() { return m_gesture; }
    IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }

protected:
    void InitGL() override;
    void Render() override;
    /// Draws the content in model coordinates.
    virtual void DrawScene();

private:
    enum EAxis { kX, kY, kZ };

    struct CameraValue {
        float value = 0;
        float defaultValue = 0;
        Core::CEventProvider changed;
    };

    class CMouseTarget : public GUI::CMouseTarget {
    public:
        explicit CMouseTarget(COpenGLWidget& widget)
            : GUI::CMouseTarget(&widget.CWidget::GetMouseTarget()), m_widget(widget) {}

        void OnLeftButtonDown(const IMouseEvent& event) override;
        void OnLeftButtonUp(const IMouseEvent& event) override;
        void OnRightButtonDown(const IMouseEvent& event) override;
        void OnMouseDrag(const IMouseEvent& event) override;
        void OnMouseWheel(const IMouseWheelEvent& event) override;

    private:
        struct Projection;

        void Pan(const Projection& projection, const Core::C2DPoint& from, const Core::C2DPoint& to);
        void Rotate(const Projection& projection, const Core::C2DPoint& from, const Core::C2DPoint& to);
        void ReleaseUnlessDragging();

        COpenGLWidget& m_widget;
        Core::C2DPoint m_lastPosition;
        bool m_dragging = false;
    };

    void SetRatio(EAxis axis, float ratio);
    void Change(CameraValue& cameraValue, float value);
    Matrix GetRotationMatrix() const;

    std::array<CameraValue, 3> m_translation;
    /// In radians.
    std::array<CameraValue, 3> m_rotation;
    std::array<float, 3> m_ratios{1, 1, 1};
    Core::CCapture m_gesture;
    CMouseTarget m_mouseTarget;
};

} // namespace Quarx::GUI::OpenGL
