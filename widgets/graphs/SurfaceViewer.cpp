/*
 * Looks up a surface: two axis positions become values, and the resulting z becomes a position
 * again.
 */
#include "widgets/graphs/SurfaceViewer.h"

namespace Quarx::DataModel::Controls {

double CSurfaceViewer::GetValueAt(double x, double y, bool clamp) const {
    const double z = GetObject()->GetValue().Evaluate(GetAxis(0).PositionToValue(x), GetAxis(1).PositionToValue(y));
    return GetAxis(2).ValueToPosition(z, clamp);
}

} // namespace Quarx::DataModel::Controls
