#pragma once

/// What the user may put into the system's controls. Past these, a control refuses the input with the display's bell,
/// so that it keeps up with the keyboard.
namespace Quarx::Platform::Bounds {
inline constexpr int kMaxFieldCharacters =
    512; ///< characters that typing, pasting or dropping may leave in a text field
} // namespace Quarx::Platform::Bounds
