#pragma once

#include "foundation/core/Connection.h"
#include "graphics/2DGraphics.h"

#include <utility>
#include <vector>

namespace Quarx::Testing {

/// Collects the rectangles that a drawing object asks to have redrawn.
class CRedrawRecorder {
public:
    using Areas = std::vector<Core::C2DRectangle>;

    explicit CRedrawRecorder(const Graphics::I2DGraphics& graphics)
        : m_connection(graphics.GetInvalidateEvent(),
                       [this](const Core::C2DRectangle& area) { m_areas.push_back(area); }) {}

    /// The requests since the last call.
    Areas Take() { return std::exchange(m_areas, {}); }

private:
    Areas m_areas;
    Core::CConnection m_connection;
};

} // namespace Quarx::Testing
