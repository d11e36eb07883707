#pragma once

#include "gui/light/LightWidget.h"
#include "widgets/input/FineEditor.h"
#include "widgets/input/ParamDrag.h"

namespace Quarx::DataModel::GUIWidgets {

/// What the mouse and the keys of a pad both know: its three parameters and their pixel ranges.
class CScratchPadAxes {
public:
    /// The pixels, wheel notches or key strokes that cover a continuous parameter's range; 0 freezes it.
    void SetXPixelRange(int pixels) { m_x.pixelRange = pixels; }
    void SetYPixelRange(int pixels) { m_y.pixelRange = pixels; }
    void SetZPixelRange(int pixels) { m_z.pixelRange = pixels; }
    int GetXPixelRange() const { return m_x.pixelRange; }
    int GetYPixelRange() const { return m_y.pixelRange; }
    int GetZPixelRange() const { return m_z.pixelRange; }

    /// Whether a value for z can be typed, as it can at first.
    void SetFineEditEnabled(bool enabled) { m_fineEditEnabled = enabled; }
    /// Whether the wheel and the plus and minus keys move z, as they do at first.
    void SetZEnabled(bool enabled) { m_zEnabled = enabled; }

protected:
    static constexpr int kDefaultPixelRange = 40;

    struct SAxis {
        Controls::IParamControl& control;
        int pixelRange = kDefaultPixelRange;
    };

    /// The arguments must outlive the object.
    CScratchPadAxes(GUI::CLightWidget& widget, Controls::IParamControl& x, Controls::IParamControl& y,
                    Controls::IParamControl& z)
        : m_widget(widget), m_x{x}, m_y{y}, m_z{z}, m_editor(widget) {}
    ~CScratchPadAxes() = default;

    /// Each answers whether the widget has survived; if not, it stopped there.
    bool CaptureAll();
    bool ResetAll();
    /// A drag keeps the gestures on x and y.
    bool ReleaseAll(bool dragging);
    /// Opens the dialog at a point of the widget, unless fine editing is off.
    void EditZ(const Core::C2DPoint& point);

    GUI::CLightWidget& m_widget;
    SAxis m_x;
    SAxis m_y;
    SAxis m_z;
    bool m_zEnabled = true;

private:
    bool m_fineEditEnabled = true;
    CFineEditor m_editor;
};

/// The mouse of a pad: a drag moves x and y from where they are, and the wheel moves z. The right button and a click
/// with the reset modifier reset all three; a double click asks for a value of z.
class CScratchPadMouseControl : public GUI::CMouseTarget, public CScratchPadAxes {
public:
    CScratchPadMouseControl(GUI::IMouseTarget& next, GUI::CLightWidget& widget, Controls::IParamControl& x,
                            Controls::IParamControl& y, Controls::IParamControl& z)
        : CMouseTarget(&next), CScratchPadAxes(widget, x, y, z), m_xDrag(x), m_yDrag(y) {}

    /// Takes an `EModifierKey`.
    void SetResetModifierKey(int modifier) { m_resetModifier = modifier; }
    const Core::TIConstValue<bool>& GetDragging() const { return m_dragging; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

private:
    void FollowShiftOnXAndY(const GUI::IMouseEvent& event);
    void StartDrag(const GUI::IMouseEvent& event);

    CParamDrag m_xDrag;
    CParamDrag m_yDrag;
    Core::TValue<bool> m_dragging;
    int m_resetModifier = GUI::kModifierAlt;
};

/// The keys of a pad: the arrows move x and y, the page keys y, and plus and minus z. D resets all three without a
/// gesture, and E asks for a value of z.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget, public CScratchPadAxes {
public:
    /// The gestures of the mouse's drag are left to the mouse.
    CScratchPadKeyboardControl(GUI::IKeyboardTarget& next, GUI::CLightWidget& widget, Controls::IParamControl& x,
                               Controls::IParamControl& y, Controls::IParamControl& z,
                               const CScratchPadMouseControl& mouse)
        : CKeyboardTarget(&next), CScratchPadAxes(widget, x, y, z), m_mouse(mouse) {}

    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    void FollowShiftOnAll(const GUI::IKeyEvent& event);
    void HandleKey(const GUI::IKeyEvent& event);
    void Step(const SAxis& axis, double steps);

    const CScratchPadMouseControl& m_mouse;
    bool m_stepping = false;
};

} // namespace Quarx::DataModel::GUIWidgets
