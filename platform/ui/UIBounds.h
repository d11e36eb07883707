#pragma once

#include <cstddef>
#include <cstdint>

/// What the user may put into the system's controls, how much of a text an alert shows, and how long the native layer
/// waits on other programs. A field refuses input past its bound with the display's bell, so that it keeps up with the
/// keyboard; an alert wraps and cuts its texts, so that it fits its screen with its buttons; a wait that reaches its
/// bound ends as if nothing had answered.
namespace Quarx::Platform {
inline namespace UIBounds {
inline constexpr int kMaxFieldCharacters = 512;    ///< characters that the user may leave in a text field
inline constexpr int kMaxAlertLineCharacters = 60; ///< characters in a line of an alert's text before it wraps
inline constexpr int kMaxAlertLines = 12; ///< lines of each of an alert's two texts; the rest is cut with "…"
inline constexpr int kMaxMenuTitleCharacters = 60; ///< characters of a menu item's title; the rest shows in its tooltip
inline constexpr int kMaxStepMenuItems = 10'000; ///< items of a menu of a parameter's steps; more are spread over them
inline constexpr double kMaxClipboardReadSeconds = 1.0;  ///< one read of another program's clipboard, in all its parts
inline constexpr int kMaxCopiesAnswerMilliseconds = 100; ///< a paint's wait for the display's answer asked ahead of it
inline constexpr std::int64_t kMaxPaintJoinAddedPixels = 8192; ///< pixels that joining two dirty areas adds
inline constexpr std::size_t kMaxPaintJoinAreas = 32;          ///< dirty areas that a paint tries to join
inline constexpr int kMaxWindowExtent = 32767;          ///< a window's width and height: the display refuses more
inline constexpr int kMaxTipLineCharacters = 70;        ///< characters of a tip's line before it wraps, as GTK's own
inline constexpr int kMaxTipLines = 20;                 ///< lines of a tip's text; the rest is cut with "…"
inline constexpr std::size_t kMaxFoundSelectors = 1024; ///< answers a class keeps; selectors may come at new addresses
inline constexpr std::size_t kMaxRecentSelectorCharacters = 31; ///< a selector whose answer a thread keeps at hand
} // namespace UIBounds
} // namespace Quarx::Platform
