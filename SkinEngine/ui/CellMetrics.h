#pragma once

#include "SkinEngine/ui/SkinAttributes.h"
#include "gui/layout/GroupLayoutCell.h"

namespace Quarx::AppEngine {

/// The attributes that every kind of cell is constructed with.
struct SCellMetrics {
    explicit SCellMetrics(const SkinAttributes& attributes)
        : hMargin(ReadMargin(attributes, "h_margin")), vMargin(ReadMargin(attributes, "v_margin")),
          spacing(Containers::GetIntAttribute(attributes, "spacing", 0)),
          type(ReadKeyword(attributes, "layout_type", {{"row", Layout::kHorizontal}, {"layer_stack", Layout::kStack}},
                           Layout::kVertical)) {}

    /// The margin of one direction falls back on "margin".
    static int ReadMargin(const SkinAttributes& attributes, const char* name) {
        return Containers::GetIntAttribute(attributes, name, Containers::GetIntAttribute(attributes, "margin", 0));
    }

    int hMargin;
    int vMargin;
    int spacing;
    Layout::ELayoutType type;
};

} // namespace Quarx::AppEngine
