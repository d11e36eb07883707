/*
 * Turns a cursor shape into its theme name through a table.
 */
#include "platform/graphics/NativeCursor.h"

namespace Quarx::Platform {

const char* CNativeCursor::GetName() const {
    // The order must match ECursorShape entry for entry, since the enum's value is the index.
    static constexpr const char* kNamesByShape[] = {"default",   "pointer",     "crosshair", "n-resize", "ew-resize",
                                                    "ns-resize", "not-allowed", "text",      "grab"};
    return kNamesByShape[static_cast<int>(m_shape)];
}

} // namespace Quarx::Platform
