#pragma once

#include "foundation/geometry/Geometry.h"
#include "graphics/surfaces/TextFormat.h"
#include "platform/graphics/DrawTypes.h"
#include "platform/graphics/TextLine.h"

namespace Quarx::Graphics {

/// Where a line goes in its box: move to the pivot, rotate, and start the line at the baseline point.
struct STextPlacement {
    Platform::SDrawPoint pivot;
    double radians = 0;
    Platform::SDrawPoint baseline;
};

/// Aligns the line in the level box that, turned anticlockwise by the angle, just fills the given one.
STextPlacement PlaceText(const Platform::CTextLine& line, const Core::C2DSize& box, double degrees,
                         const CTextFormat& format);

/// The bounding box of a box turned by the angle.
Core::C2DSize GetRotatedExtent(const Core::C2DSize& size, double degrees);

} // namespace Quarx::Graphics
