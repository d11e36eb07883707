#pragma once

#include "foundation/core/NamedAttributes.h"
#include "foundation/geometry/RGBColor.h"

#include <optional>

// Typed settings out of a table of texts. Each reader gives the fallback when the name is absent or its value does
// not begin with something of that type; text after a number, as in "12px", is ignored.

namespace Quarx::Containers {

/// Exact and case-sensitive; false when the name is absent.
bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* expected);

int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int fallback);
float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float fallback);
double GetDoubleAttribute(const IConstNamedAttributes& attributes, const char* name, double fallback);

/// Reads "#RRGGBB".
Graphics::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                      Graphics::CRGBColor fallback);

/// The value as a normalised path, placed under `baseFolder` when it is relative; nothing when the name is absent.
std::optional<Core::CCharString> GetPathAttribute(const IConstNamedAttributes& attributes, const char* name,
                                                  const char* baseFolder);

} // namespace Quarx::Containers
