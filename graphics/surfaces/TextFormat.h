#pragma once

#include "foundation/geometry/Align.h"

namespace Quarx::Graphics {

/// How a text is laid out in its box.
struct CTextFormat {
    /// Surfaces lay out single lines only: without this flag a text measures (0, 0) and draws nothing.
    static constexpr unsigned kSingleLine = 1;
    static constexpr unsigned kWordBreak = 2;

    bool operator==(const CTextFormat&) const = default;
    bool IsSingleLine() const { return (flags & kSingleLine) != 0; }

    unsigned flags = kSingleLine;
    Core::Align::EVAlign verticalAlignment = Core::Align::kVCenter;
    Core::Align::EHAlign horizontalAlignment = Core::Align::kHCenter;
};

} // namespace Quarx::Graphics
