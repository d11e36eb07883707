#pragma once

/// How long the native layer waits on other programs. A wait that reaches its bound ends as if nothing had answered.
namespace Quarx::Platform::UIBounds {
inline constexpr double kMaxClipboardReadSeconds = 1.0; ///< one read of another program's clipboard, in all its parts
} // namespace Quarx::Platform::UIBounds
