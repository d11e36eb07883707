/*
 * Assigns all values as one change, so listeners are told at most once.
 */
#include "gui/layout/LayoutOptions.h"

namespace Quarx::Layout {

CLayoutOptions& CLayoutOptions::operator=(const CLayoutOptions& other) {
    Change(m_values, other.m_values);
    return *this;
}

} // namespace Quarx::Layout
