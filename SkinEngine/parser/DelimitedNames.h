#pragma once

#include "foundation/core/NamedAttributes.h"

namespace Quarx::Containers {

/// Encloses the name of a variable or of a template parameter in a skin.
inline constexpr char kSkinNameDelimiter = '$';

/// Replaces, in one pass, every name between two delimiters that the source knows; answers whether there was one.
/// A closing delimiter also opens the next name, so `$a$b$` replaces both a and b.
bool ReplaceDelimitedNames(const IConstNamedAttributes& source, Core::CCharString& text,
                           char delimiter = kSkinNameDelimiter);

/// The same for every value of the target.
bool ReplaceDelimitedNamesInAttributes(const IConstNamedAttributes& source, INamedAttributes& target,
                                       char delimiter = kSkinNameDelimiter);

} // namespace Quarx::Containers
