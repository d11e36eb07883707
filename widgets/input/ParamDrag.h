#pragma once

#include "datamodel/controls/ParamControl.h"

namespace Quarx::DataModel::GUIWidgets {

/// The drag of one parameter along one axis. The position is worked out from an anchor, so a parameter that has hit
/// a limit moves again only when the pointer is back where it did. A change of fine mode sets a new anchor.
class CParamDrag {
public:
    explicit CParamDrag(Controls::IParamControl& control) : m_control(control) {}

    /// Coordinates are pixels that grow with the position.
    void Start(double coordinate);
    /// The pixel range is the way from position 0 to 1. With a range of 0 nothing moves.
    void MoveTo(double coordinate, double pixelRange);

private:
    Controls::IParamControl& m_control;
    double m_anchor = 0;
    double m_last = 0;
    double m_positionAtAnchor = 0;
    bool m_fineAtAnchor = false;
};

} // namespace Quarx::DataModel::GUIWidgets
