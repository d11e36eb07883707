#pragma once

#include "platform/system/FileContent.h"

#include <cstddef>

/// What one XML document of the system may hold, for its writer and its reader alike: states, presets, settings,
/// exports and clipboard data. A document that a write would take past a bound is not written, so that every document
/// that was written is read back.
namespace Quarx::Serialization::Bounds {
inline constexpr std::size_t kMaxDocumentBytes = Platform::kMaxFileContentSize; ///< text of a document, with one more
inline constexpr std::size_t kMaxAttributesPerElement = 4096; ///< of one element; the parser's cost grows with the square
inline constexpr std::size_t kMaxDataBytes = (kMaxDocumentBytes - 1) / 4 * 3; ///< of one binary item, as Base64 in a document
} // namespace Quarx::Serialization::Bounds
