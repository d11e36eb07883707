#pragma once

#include "gui/light/LightWidget.h"
#include "widgets/input/FineEditor.h"
#include "widgets/input/ParamDrag.h"
#include "widgets/looks/BarGraphics.h"
#include "widgets/looks/WidgetStates.h"

namespace Quarx::DataModel::GUIWidgets {

/// The pixels of dragging, and the wheel notches and key strokes, that cover a continuous parameter's range.
inline constexpr int kDefaultKnobPixelRange = 60;

/// The mouse of a knob: a drag and the wheel turn it, shift makes both fine, the right button and a click with the
/// reset modifier reset it, and a double click asks for a value. The arguments must outlive the control.
class CParamKnobMouseControl : public GUI::CMouseTarget {
public:
    CParamKnobMouseControl(GUI::IMouseTarget& next, GUI::CLightWidget& widget, Controls::IParamControl& control,
                           CPushableWidgetState& state)
        : CMouseTarget(&next), m_control(control), m_state(state), m_drag(control), m_editor(widget) {}

    void SetPixelRange(int pixels) { m_pixelRange = pixels; }
    /// The position grows to the right, not upwards.
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    /// Takes an `EModifierKey`.
    void SetResetModifierKey(int modifier) { m_resetModifier = modifier; }

    bool IsDragging() const { return m_dragging; }

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

protected:
    bool IsResetClick(const GUI::IMouseEvent& event) const { return event.IsKeyPressed(m_resetModifier); }

    Controls::IParamControl& m_control;

private:
    double GetCoordinate(const GUI::IMouseEvent& event) const;

    CPushableWidgetState& m_state;
    CParamDrag m_drag;
    double m_pixelRange = kDefaultKnobPixelRange;
    int m_resetModifier = GUI::kModifierAlt;
    bool m_horizontal = false;
    bool m_dragging = false;
    CFineEditor m_editor;
};

/// The mouse of a slider: that of a knob, but a press beside the thumb first brings the thumb there.
class CParamSliderMouseTarget : public CParamKnobMouseControl {
public:
    CParamSliderMouseTarget(GUI::IMouseTarget& next, GUI::CLightWidget& widget, Controls::IParamControl& control,
                            CPushableWidgetState& state, const CBarGraphics& graphics)
        : CParamKnobMouseControl(next, widget, control, state), m_graphics(graphics) {}

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;

private:
    double PointToPosition(const Core::C2DPoint& point) const;

    const CBarGraphics& m_graphics;
};

/// The keys of a knob. The arrows and page keys move the position, plus and minus the value; a key repeats inside one
/// gesture. D resets without a gesture, and E asks for a value. The arguments must outlive the control.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget {
public:
    /// The gesture of the mouse's drag is left to the mouse.
    CParamKnobKeyboardControl(GUI::IKeyboardTarget& next, GUI::CLightWidget& widget, Controls::IParamControl& control,
                              const CParamKnobMouseControl& mouse)
        : CKeyboardTarget(&next), m_control(control), m_mouse(mouse), m_editor(widget) {}

    void SetPixelRange(int strokes) { m_pixelRange = strokes; }

    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

private:
    double GetSteps(const GUI::IKeyEvent& event) const;

    Controls::IParamControl& m_control;
    const CParamKnobMouseControl& m_mouse;
    double m_pixelRange = kDefaultKnobPixelRange;
    bool m_stepping = false;
    CFineEditor m_editor;
};

} // namespace Quarx::DataModel::GUIWidgets
