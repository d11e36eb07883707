#pragma once

#include "foundation/geometry/Geometry.h"

namespace Quarx::AppEngine {

/// [any] The largest size like this one that an editor may have: each side cut to `SkinBounds::kMaxEditorExtent`, then
/// both sides shrunk in proportion until the area is at most `SkinBounds::kMaxEditorPixels`, as every pixel costs
/// memory in the editor's buffers. Sides of 0 or less stay as they are.
Core::C2DSize LimitEditorSize(const Core::C2DSize& size);

} // namespace Quarx::AppEngine
