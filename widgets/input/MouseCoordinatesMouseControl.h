#pragma once

#include "datamodel/controls/ParamControl.h"
#include "graphics/2DSize.h"
#include "gui/input/MouseTarget.h"

namespace Quarx::DataModel::GUIWidgets {

/// Sets two parameters to where the pointer hovers in an area: 0 at the left and the bottom, 1 at the right and the
/// top. It opens no gesture. The arguments must outlive the control.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget {
public:
    CMouseCoordinatesMouseControl(GUI::IMouseTarget& next, const Graphics::I2DSize& area, Controls::IParamControl& x,
                                  Controls::IParamControl& y)
        : CMouseTarget(&next), m_area(area), m_x(x), m_y(y) {}

    void OnMouseMove(const GUI::IMouseEvent& event) override;

private:
    const Graphics::I2DSize& m_area;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
};

} // namespace Quarx::DataModel::GUIWidgets
