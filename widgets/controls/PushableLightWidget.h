#pragma once

#include "gui/light/LightWidget.h"
#include "widgets/looks/WidgetStates.h"

namespace Quarx::DataModel::GUIWidgets {

/// A light widget made of a control over a model object, a look, and a drawing. It takes the focus under the pointer.
/// The model object is borrowed and never null; the control's `Connect` exchanges it.
template <class Control, class Drawing>
class TPushableLightWidget : public GUI::CLightWidget {
public:
    ~TPushableLightWidget() override { DisconnectGraphics(); }

    Control& GetControl() { return m_control; }
    CPushableWidgetState& GetPushableState() { return m_state; }
    Drawing& GetGraphics() override { return m_graphics; }

protected:
    /// `makeDrawing` is given the control and the look, and answers the drawing.
    TPushableLightWidget(auto* object, const auto& makeDrawing)
        : m_control(object), m_state(*this), m_graphics(makeDrawing(m_control, m_state)) {
        SetAutoFocus(true);
        ConnectGraphics();
    }

private:
    Control m_control;
    CPushableWidgetState m_state;
    Drawing m_graphics;
};

} // namespace Quarx::DataModel::GUIWidgets
