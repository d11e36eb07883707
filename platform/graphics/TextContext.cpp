/*
 * Prepares the two Pango contexts, smooth and sharp, in which text is laid out. Both are made on
 * the first request and kept for the life of the process; callers borrow the pointer and must not
 * release it.
 */
#include "platform/graphics/TextContext.h"

#include <pango/pangocairo.h>

#include <memory>

namespace Quarx::Platform {

namespace {

using TextContextPtr = std::unique_ptr<PangoContext, void (*)(gpointer)>;

TextContextPtr CreateTextContext(cairo_antialias_t antialias, cairo_hint_style_t hinting) {
    TextContextPtr context(pango_font_map_create_context(pango_cairo_font_map_get_default()), g_object_unref);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, antialias);
    cairo_font_options_set_hint_style(options, hinting);
    // Works together with the unrounded glyph positions below: either one left on could snap
    // advances to whole pixels.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context.get(), options);
    // Pango keeps its own copy of the options.
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    return context;
}

} // namespace

PangoContext* GetTextContext(bool antialias) {
    static const TextContextPtr smooth = CreateTextContext(CAIRO_ANTIALIAS_GRAY, CAIRO_HINT_STYLE_SLIGHT);
    static const TextContextPtr sharp = CreateTextContext(CAIRO_ANTIALIAS_NONE, CAIRO_HINT_STYLE_FULL);
    return antialias ? smooth.get() : sharp.get();
}

} // namespace Quarx::Platform
