#pragma once

#include "graphics/2DGraphics.h"

namespace Quarx::DataModel::GUIWidgets {

/// As a coordinate of an image's centre: half of the image's extent.
inline constexpr int kImageMiddle = -1;

/// Replaces each `kImageMiddle` by half the size.
Core::C2DPoint ResolveCenter(const Core::C2DPoint& center, const Core::C2DSize& size);

/// Draws a part of a larger drawing with its corner at the position. The region is in the part's coordinates.
void DrawAt(const Core::C2DPoint& position, Graphics::I2DDrawer& part, Graphics::IDrawSurface& surface,
            const Graphics::ISimple2DRegion* region);
/// The point is in the larger drawing's coordinates.
bool HitTestAt(const Core::C2DPoint& position, const Graphics::I2DDrawer& part, const Core::C2DPoint& point);

} // namespace Quarx::DataModel::GUIWidgets
