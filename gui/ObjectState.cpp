/*
 * Limits and stores an opacity, so that 1.5 after 1 counts as no change.
 */
#include "gui/ObjectState.h"

#include <algorithm>
#include <cmath>

namespace Quarx::GUI {

bool CObjectState::StoreOpacity(float opacity) {
    // NaN would pass the clamp and compare unequal even to itself, a change every time.
    if (std::isnan(opacity))
        return false;
    const float limited = std::clamp(opacity, 0.0f, 1.0f);
    return std::exchange(m_opacity, limited) != limited;
}

} // namespace Quarx::GUI
