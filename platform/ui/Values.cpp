/*
 * Makes the counted strings and colours, and reads the theme's colours through GTK. A string keeps
 * its bytes as given, valid or not; checking and repairing are separate steps that leave it
 * unchanged.
 */
#include "platform/ui/Values.h"

#include "platform/ui/Application.h"
#include "platform/ui/runtime/NativeClass.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

TRef<CUIColor> GetThemeColor(const char* name, const CUIColor::Components& fallback) {
    if (!CApplication::Load())
        return CUIColor::Create(fallback);
    // A label that is never shown lends its style context for the lookup. Sinking its floating
    // reference lets the unref below free it.
    GtkWidget* sample = GTK_WIDGET(g_object_ref_sink(gtk_label_new(nullptr)));
    GdkRGBA color;
    const bool found = gtk_style_context_lookup_color(gtk_widget_get_style_context(sample), name, &color);
    g_object_unref(sample);
    return CUIColor::Create(found ? CUIColor::Components{color.red, color.green, color.blue, color.alpha} : fallback);
}

} // namespace

QUARX_PLAIN_NATIVE_CLASS(CString, "NSString", CObject);
QUARX_PLAIN_NATIVE_CLASS(CUIColor, "NSColor", CObject);

TRef<CString> CString::Create(std::string_view text) {
    auto string = Make<CString>();
    string->m_text = text;
    return string;
}

bool CString::IsValidUTF8() const {
    // A zero byte inside the text counts as invalid and does not end the check.
    return g_utf8_validate_len(m_text.data(), m_text.size(), nullptr);
}

std::string ToValidUTF8(std::string_view text) {
    // An empty view may hold a null pointer, which GLib does not accept.
    if (text.empty())
        return {};
    // A bad byte becomes the three bytes of U+FFFD, so "a", 0xFF, "b" grows from three bytes to
    // five.
    const std::unique_ptr<char, decltype(&g_free)> valid(
        g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), g_free);
    return valid.get();
}

TRef<CUIColor> CUIColor::Create(const Components& components) {
    auto color = Make<CUIColor>();
    color->m_components = components;
    return color;
}

TRef<CUIColor> CUIColor::GetTextColor() {
    return GetThemeColor("theme_text_color", {0, 0, 0});
}

TRef<CUIColor> CUIColor::GetTextBackgroundColor() {
    return GetThemeColor("theme_base_color", {1, 1, 1});
}

} // namespace Quarx::Platform
