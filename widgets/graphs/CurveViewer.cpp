/*
 * Carries a position on the X axis through the curve to the Y axis, and reports a new orientation
 * as a scale change.
 */
#include "widgets/graphs/CurveViewer.h"

namespace Quarx::DataModel::Controls {

void CCurveViewer::SetVertical(bool vertical) {
    if (std::exchange(m_vertical, vertical) != vertical)
        OnScaleChanged();
}

double CCurveViewer::GetValueAt(double position, bool clamp) const {
    const double x = GetAxis(0).PositionToValue(position);
    return GetAxis(1).ValueToPosition(GetObject()->GetValue().Evaluate(x), clamp);
}

} // namespace Quarx::DataModel::Controls
