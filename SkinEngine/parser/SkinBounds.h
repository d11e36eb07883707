#pragma once

#include <cstddef>
#include <cstdint>

/// What one skin may hold, make and show. Skins come from anyone; real ones stay far inside. A bound passed is a
/// message in the skin's list of mistakes or its log, built from the constant here.
namespace Quarx::AppEngine::SkinBounds {

inline constexpr std::size_t kMaxExpandedTextLength = 16 << 20; ///< bytes of one element's attributes, or of a script
inline constexpr int kMaxCollectionCount = 10'000;              ///< items of one collection
inline constexpr int kMaxItemElements = 20'000; ///< elements that the items of all collections hold at once
inline constexpr std::int64_t kMaxSkinImagePixels = 64 << 20; ///< pixels of all the skin's different pictures together
inline constexpr int kMaxEditorExtent = 32'767;               ///< the editor's width and height, in pixels
inline constexpr std::int64_t kMaxEditorPixels = 4096 * 4096; ///< the editor's area, as one picture's
inline constexpr int kMaxFileMenuDepth = 8;                   ///< levels of folders below those that a file menu lists
inline constexpr int kMaxFileMenuEntries = 10'000;            ///< names that one file menu looks at in all its folders
inline constexpr int kMaxFontFamilies = 64;         ///< families of one font_face, of which the first are taken
inline constexpr std::size_t kMaxRunMessages = 100; ///< different messages that a running skin's log keeps and says

} // namespace Quarx::AppEngine::SkinBounds
