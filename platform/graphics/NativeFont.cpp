/*
 * Builds fonts as Pango descriptions and answers questions about them from there. Creation checks
 * the name, fills in a description and has Pango load a font for it, whose family then replaces
 * the requested one. Each object owns its description until its destructor frees it, and a font
 * with added traits starts from a copy, so its source stays unchanged.
 */
#include "platform/graphics/NativeFont.h"

#include "platform/graphics/TextContext.h"

#include <pango/pango.h>

#include <algorithm>

namespace Quarx::Platform {

namespace {

constexpr const char* kSystemFamily = "Sans";
constexpr double kSystemSize = 13;
constexpr double kDefaultSize = 12;

/// The glyph rasteriser fails on much larger sizes, and takes the drawing context down with it.
constexpr double kMaxSize = 4096;

/// Replaces the family by the one that the system picks for it.
bool ResolveFamily(PangoFontDescription* description) {
    // The smoothed context is also the one that CTextLine measures with, so both choose from the
    // same font map.
    PangoFont* font = pango_context_load_font(GetTextContext(true), description);
    if (!font)
        return false;
    PangoFontDescription* found = pango_font_describe(font);
    // Pango copies the string here, so `found` can be freed right after.
    pango_font_description_set_family(description, pango_font_description_get_family(found));
    pango_font_description_free(found);
    g_object_unref(font);
    return true;
}

} // namespace

CNativeFont* CNativeFont::Create(const char* family, double size) {
    if (!family || !g_utf8_validate(family, -1, nullptr))
        return nullptr;
    // Until release() the counted pointer holds the font, so a failed lookup drops it together
    // with its description.
    TCountedPtr<CNativeFont> font(new CNativeFont(pango_font_description_new()));
    pango_font_description_set_family(font->m_description, *family ? family : kSystemFamily);
    // Pango counts 1024 units to a pixel: size 12 is stored as 12288, and 5000 is first cut to
    // 4096.
    pango_font_description_set_absolute_size(font->m_description,
                                             (size > 0 ? std::min(size, kMaxSize) : kDefaultSize) * PANGO_SCALE);
    return ResolveFamily(font->m_description) ? font.release() : nullptr;
}

CNativeFont* CNativeFont::CreateSystemFont() {
    return Create(kSystemFamily, kSystemSize);
}

CNativeFont* CNativeFont::CreateWithTraits(bool bold, bool italic) const {
    PangoFontDescription* description = pango_font_description_copy(m_description);
    // False leaves a trait as it is, so a bold font stays bold whatever is passed.
    if (bold)
        pango_font_description_set_weight(description, PANGO_WEIGHT_BOLD);
    if (italic)
        pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
    return new CNativeFont(description);
}

CNativeFont::~CNativeFont() {
    pango_font_description_free(m_description);
}

std::string CNativeFont::GetFamilyName() const {
    const char* family = pango_font_description_get_family(m_description);
    return family ? family : "";
}

double CNativeFont::GetSize() const {
    return pango_units_to_double(pango_font_description_get_size(m_description));
}

bool CNativeFont::IsBold() const {
    return pango_font_description_get_weight(m_description) == PANGO_WEIGHT_BOLD;
}

bool CNativeFont::IsItalic() const {
    return pango_font_description_get_style(m_description) == PANGO_STYLE_ITALIC;
}

} // namespace Quarx::Platform
