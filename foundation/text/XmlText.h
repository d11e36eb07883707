#pragma once

#include "foundation/core/CharString.h"

namespace Quarx::CoreUtilities {

/// The text as XML character data or attribute value. A complete hexadecimal character reference counts as escaped
/// already; bytes above 127 pass through. Empty for a null text.
Core::CCharString XmlEscape(const char* text);

/// Decodes the reference at `text`, which points to an '&', and answers the position after it. `length` becomes 1 when
/// a character was decoded (a numeric reference keeps its low 8 bits) and 0 otherwise: after an '&' that starts no
/// reference the answer is the next position, after a malformed numeric reference it is null.
const char* DecodeXmlEntity(const char* text, char* character, int* length);

/// Decodes one plain character or, at an '&', does what `DecodeXmlEntity` does.
const char* DecodeXmlChar(const char* text, char* character, int* length);

/// The text with its references decoded; whatever is no reference stays as written. Empty for a null text.
Core::CCharString UnescapeXmlEntities(const char* text);

} // namespace Quarx::CoreUtilities
