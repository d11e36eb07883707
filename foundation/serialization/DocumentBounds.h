#pragma once

#include "platform/system/FileContent.h"

#include <cstddef>

/// What one XML document of the system may hold, for its writer and its reader alike: states, presets, settings,
/// exports and clipboard data. A document that a write would take past a bound is not written, so that every document
/// that was written is read back. The parser's cost for an element grows with the square of its attributes.
namespace Quarx::Serialization::Bounds {
inline constexpr std::size_t kMaxDocumentBytes = Platform::kMaxFileContentSize; ///< a document's text, and one more
inline constexpr std::size_t kMaxAttributesPerElement = 4096;                   ///< attributes of one element
inline constexpr std::size_t kMaxDataBytes = (kMaxDocumentBytes - 1) / 4 * 3;   ///< bytes of one item, as Base64
} // namespace Quarx::Serialization::Bounds
