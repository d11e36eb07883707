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

} // namespace Quarx::Platform
