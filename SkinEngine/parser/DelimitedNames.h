#pragma once

#include "SkinEngine/parser/SkinBounds.h"
#include "foundation/core/NamedAttributes.h"

namespace Quarx::Containers {

/// Encloses the name of a variable or of a template parameter in a skin.
inline constexpr char kSkinNameDelimiter = '$';

/// What a replacement did.
enum class EReplacement { kUnchanged, kReplaced, kTooLong };

/// Replaces, in one pass, every name between two delimiters that the source knows; unchanged when there was none.
/// A closing delimiter also opens the next name, so `$a$b$` replaces both a and b. A text that would grow beyond
/// `maxLength` stays as it was.
EReplacement ReplaceDelimitedNames(const IConstNamedAttributes& source, Core::CCharString& text,
                                   char delimiter = kSkinNameDelimiter,
                                   std::size_t maxLength = AppEngine::SkinBounds::kMaxExpandedTextLength);

/// The same for every value of the target, whose values together may not grow beyond `maxLength`. When they would,
/// the target stays as it was.
EReplacement ReplaceDelimitedNamesInAttributes(const IConstNamedAttributes& source, INamedAttributes& target,
                                               char delimiter = kSkinNameDelimiter,
                                               std::size_t maxLength = AppEngine::SkinBounds::kMaxExpandedTextLength);

} // namespace Quarx::Containers
