/*
 * Keeps long texts in GTK labels within bounds, by wrapping them or by cutting them before layout.
 */
#include "platform/ui/gtk/LabelWrap.h"

namespace Quarx::Platform {

void WrapAnywhere(GtkLabel* label, int maxLineCharacters) {
    gtk_label_set_line_wrap(label, true);
    gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
    gtk_label_set_max_width_chars(label, maxLineCharacters);
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(false));
    gtk_label_set_attributes(label, attributes);
    pango_attr_list_unref(attributes);
}

std::string CutToLines(const std::string& text, int maxLineCharacters, int maxLines) {
    int lines = 1;
    int characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char byte = text[index];
        // Skipping UTF-8 continuation bytes counts whole characters and keeps a cut from splitting
        // one.
        if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80)
            continue;
        const bool broken = byte == '\n' || ++characters > maxLineCharacters;
        if (broken && ++lines > maxLines)
            return text.substr(0, index) + "\u2026";
        // The character that overflowed is the first of the new line: with 3 characters and 2
        // lines, "abcdefg" breaks at d and is cut at g, giving "abcdef" and the ellipsis.
        if (broken)
            characters = byte == '\n' ? 0 : 1;
    }
    return text;
}

} // namespace Quarx::Platform
