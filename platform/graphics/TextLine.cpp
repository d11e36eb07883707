/*
 * Shapes a text into a Pango layout, measures it and draws it. The layout made at creation is the
 * smoothed one, which serves both for measuring and for smooth drawing. Sharp drawing builds a
 * temporary layout from the same text, font and attributes.
 */
#include "platform/graphics/TextLine.h"

#include "platform/graphics/NativeFont.h"
#include "platform/graphics/TextContext.h"

#include <pango/pangocairo.h>

#include <algorithm>

namespace Quarx::Platform {

namespace {

PangoLayout* CreateLayout(bool antialias, const char* text, const PangoFontDescription* font,
                          PangoAttrList* attributes) {
    PangoLayout* layout = pango_layout_new(GetTextContext(antialias));
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_attributes(layout, attributes);
    pango_layout_set_text(layout, text, -1);
    return layout;
}

} // namespace

std::unique_ptr<CTextLine> CTextLine::Create(const char* text, const CNativeFont& font, bool underline) {
    if (!text || !g_utf8_validate(text, -1, nullptr))
        return nullptr;
    std::string line = text;
    // Replacing single bytes is sound in UTF-8, where these values do not occur inside longer
    // characters. A "\r\n" pair becomes two spaces.
    std::ranges::replace_if(
        line, [](char character) { return character == '\n' || character == '\r'; }, ' ');

    PangoAttrList* attributes = pango_attr_list_new();
    if (underline)
        pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    PangoLayout* layout = CreateLayout(true, line.c_str(), font.GetPangoDescription(), attributes);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(attributes);
    return std::unique_ptr<CTextLine>(new CTextLine(layout));
}

CTextLine::~CTextLine() {
    g_object_unref(m_layout);
}

SLineBounds CTextLine::GetBounds() const {
    PangoRectangle logical;
    // Pango's y grows downward from the baseline, so the top is negative: y -12288 with height
    // 15360 gives an ascent of 12 and a descent of 3.
    pango_layout_line_get_extents(pango_layout_get_line_readonly(m_layout, 0), nullptr, &logical);
    return {pango_units_to_double(logical.width), pango_units_to_double(-logical.y),
            pango_units_to_double(logical.y + logical.height)};
}

double CTextLine::GetInkHeight() const {
    PangoRectangle ink;
    pango_layout_line_get_extents(pango_layout_get_line_readonly(m_layout, 0), &ink, nullptr);
    return pango_units_to_double(ink.height);
}

void CTextLine::Show(cairo_t* cairo, bool antialias) const {
    // Smoothing belongs to the fonts of a layout, so sharp text needs a layout of its own.
    PangoLayout* layout =
        antialias ? PANGO_LAYOUT(g_object_ref(m_layout))
                  : CreateLayout(false, pango_layout_get_text(m_layout), pango_layout_get_font_description(m_layout),
                                 pango_layout_get_attributes(m_layout));
    // Pango puts the start of the baseline at the current point.
    cairo_move_to(cairo, 0, 0);
    pango_cairo_show_layout_line(cairo, pango_layout_get_line_readonly(layout, 0));
    // Drops the current point, so that it does not become part of the next path.
    cairo_new_path(cairo);
    // Gives back either the extra reference taken above or the only one to the temporary layout.
    g_object_unref(layout);
}

} // namespace Quarx::Platform
