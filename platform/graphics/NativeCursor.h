#pragma once

#include "platform/graphics/Counted.h"

namespace Quarx::Platform {

enum class ECursorShape {
    Arrow,
    PointingHand,
    Crosshair,
    ResizeUp,
    ResizeLeftRight,
    ResizeUpDown,
    NotAllowed,
    IBeam,
    OpenHand,
};

/// One of the system's mouse pointers. It needs no display: the window layer looks it up by name to show it.
class CNativeCursor : public CCounted {
public:
    static CNativeCursor* Create(ECursorShape shape) { return new CNativeCursor(shape); }

    ECursorShape GetShape() const { return m_shape; }

    /// The name of the pointer in the desktop's cursor theme.
    const char* GetName() const;

private:
    explicit CNativeCursor(ECursorShape shape) : m_shape(shape) {}

    ECursorShape m_shape;
};

} // namespace Quarx::Platform
