/*
 * Computes each position from the anchor, not from the previous move, so rounding to steps does
 * not add up.
 */
#include "widgets/input/ParamDrag.h"

#include "widgets/input/ParamEditing.h"

namespace Quarx::DataModel::GUIWidgets {

void CParamDrag::Start(double coordinate) {
    m_anchor = m_last = coordinate;
    m_positionAtAnchor = m_control.GetPosition();
    m_fineAtAnchor = m_control.IsFineMode();
}

void CParamDrag::MoveTo(double coordinate, double pixelRange) {
    // Anchoring at the last coordinate applies the new scale only to the movement since then.
    if (m_control.IsFineMode() != m_fineAtAnchor)
        Start(m_last);
    m_last = coordinate;
    if (pixelRange != 0)
        m_control.SetPosition(m_positionAtAnchor + PixelsToPosition(m_control, coordinate - m_anchor, pixelRange));
}

} // namespace Quarx::DataModel::GUIWidgets
