#pragma once

#include "graphics/GraphicsBounds.h"

#include <cstddef>
#include <cstdint>

/// What one skin may hold, make and show. Skins come from anyone; real ones stay far inside. A bound passed is a
/// message in the skin's list of mistakes or its log, built from the constant here.
namespace Quarx::AppEngine {
inline namespace SkinBounds {
inline constexpr std::size_t kMaxExpandedTextLength = 16 << 20; ///< bytes of one element's attributes, or of a script
inline constexpr std::size_t kMaxEntityText = std::size_t{16} << 20; ///< bytes that entities add to a document's text
inline constexpr std::size_t kMaxEntityExpansions = 10'000;          ///< entity references that one document expands
inline constexpr std::size_t kMaxReaderMemory = std::size_t{256} << 20; ///< the XML reader's bytes
inline constexpr std::size_t kMaxNesting = 2048; ///< elements open at once, replays too: each is a frame
inline constexpr int kMaxIncludeDepth = 64;      ///< files included one inside another
inline constexpr int kMaxLiveInstances = 128;    ///< instances of one template open at once, one inside another
inline constexpr int kMaxExpansions = 200'000;   ///< templates, repeat items and included files expanded in one parse
inline constexpr int kMaxReplayedElements = 200'000; ///< elements that repeats and templates make in one parse
inline constexpr int kMaxCollectionCount = 10'000;   ///< items of one collection
inline constexpr int kMaxItemElements = 20'000;      ///< elements that the items of all collections hold at once
inline constexpr std::int64_t kMaxSkinImagePixels = 64 << 20; ///< pixels of all the skin's different pictures together
inline constexpr int kMaxEditorExtent = 32'767;               ///< the editor's width and height, in pixels
inline constexpr std::int64_t kMaxEditorPixels = Graphics::kMaxImagePixels; ///< the editor's area, as one picture's
inline constexpr int kMaxFileMenuDepth = 8;         ///< levels of folders below those that a file menu lists
inline constexpr int kMaxFileMenuEntries = 10'000;  ///< names that one file menu looks at in all its folders
inline constexpr int kMaxPopupMenuItems = 1'000;    ///< items of one POPUP_MENU or of one of its sub-menus
inline constexpr int kMaxFontFamilies = 64;         ///< families of one font_face, of which the first are taken
inline constexpr std::size_t kMaxRunMessages = 100; ///< different messages that a running skin's log keeps and says
} // namespace SkinBounds
} // namespace Quarx::AppEngine
