#pragma once

#include "gui/layout/GroupLayoutCell.h"
#include "tests/support/EventCounter.h"
#include "tests/support/GeometryPrinters.h"

#include <gtest/gtest.h>

namespace Quarx::Layout {

using Core::C2DPoint;
using Core::C2DRectangle;
using Core::C2DSize;
using namespace Core::Align;

/// A leaf with a natural size, which tells where it was put.
class CBox : public CGroupLayoutCell {
public:
    CBox(int width, int height) : CGroupLayoutCell(width, height, 0, 0, 0, kHorizontal) { SetAutoSize(false, false); }

    C2DRectangle Area() const { return {GetOrigin(), GetSize()}; }
};

/// Adds a box that the group owns.
inline CBox& AddBox(IGroupLayoutCell& group, int width, int height, const CLayoutOptions& options = {}) {
    auto* box = new CBox(width, height);
    group.AddCell(box, options, true);
    return *box;
}

/// The default options after one setter.
template <class T>
CLayoutOptions With(void (ILayoutOptions::*setter)(T), std::type_identity_t<T> value) {
    CLayoutOptions options;
    (options.*setter)(value);
    return options;
}

inline CLayoutOptions Flex(float flex) {
    return With(&ILayoutOptions::SetFlex, flex);
}

} // namespace Quarx::Layout
