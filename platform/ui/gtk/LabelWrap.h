#pragma once

#include <gtk/gtk.h>

#include <string>

namespace Quarx::Platform {

/// Lets the label wrap at that many characters, between words and, for a word too long for a line, inside it, with
/// no hyphen that the text does not hold: a path or a name reads as it is.
void WrapAnywhere(GtkLabel* label, int maxLineCharacters);

/// The text's first lines, counting a line break and every full line of characters as a line, with an ellipsis when
/// there were more. Pango would cut each paragraph alone, and a text of many short lines would still be too tall; and
/// it would lay out the whole text first, which takes seconds for one of megabytes.
std::string CutToLines(const std::string& text, int maxLineCharacters, int maxLines);

} // namespace Quarx::Platform
