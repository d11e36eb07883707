#pragma once

#include <gtk/gtk.h>

namespace Quarx::Platform {

/// Lets the label wrap at that many characters, between words and, for a word too long for a line, inside it, with
/// no hyphen that the text does not hold: a path or a name reads as it is.
void WrapAnywhere(GtkLabel* label, int maxLineCharacters);

} // namespace Quarx::Platform
