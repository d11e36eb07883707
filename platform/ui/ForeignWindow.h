#pragma once

#include <cstdint>

namespace Quarx::Platform {

class CWindow;

/// [main] The window system's own id of the window, which foreign code such as a hosted plug-in's editor takes as the
/// parent of its own windows. It exists from this call on, also while the window is hidden. 0 without a display.
std::uintptr_t GetForeignWindowID(CWindow& window);

} // namespace Quarx::Platform
