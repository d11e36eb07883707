/*
 * Defines a GTK widget, based on GtkFixed, that passes its size requests, allocation and drawing
 * on to a window peer. CreateCanvas registers the type on first use and ties each widget to its
 * peer. DetachCanvas cuts that tie, after which the widget can outlive the peer, because the
 * callbacks check the pointer first.
 */
#include "platform/ui/gtk/Canvas.h"

#include "platform/ui/UIBounds.h"
#include "platform/ui/gtk/WindowPeer.h"

#include <cmath>
#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

/// Callers size controls to the pixel, for less than the theme's roomy minimum.
constexpr char kCompactControls[] = "quarx-canvas button, quarx-canvas entry {"
                                    "  min-height: 0; min-width: 0; padding: 1px 6px; }"
                                    "quarx-canvas button.popup { padding: 0 1px 0 5px; }"
                                    "quarx-canvas checkbutton { padding: 0; }"
                                    "quarx-canvas checkbutton check { margin: 0 4px 0 1px; }";

/// Without a compositor a tooltip has no shadow, and its black would merge with a dark skin.
constexpr char kOutlinedTooltips[] = "tooltip.background { border: 1px solid gray; }";

// The base must stay the first member, since GTK's widget pointer is cast to this struct.
struct Canvas {
    GtkFixed base;
    CWindowPeer* peer;
};

CWindowPeer*& PeerOf(GtkWidget* canvas) {
    return reinterpret_cast<Canvas*>(canvas)->peer;
}

template <double UISize::*Extent>
void GetPreferredExtent(GtkWidget* canvas, int* minimum, int* natural) {
    // Rounded up so that no fraction is cut off: 200.2 asks for 201 pixels. Without a peer the
    // extent is 0, which the clamp raises to 1.
    const double extent = PeerOf(canvas) ? std::ceil(PeerOf(canvas)->GetSize().*Extent) : 0;
    *minimum = *natural = static_cast<int>(std::clamp(extent, 1.0, double{kMaxWindowExtent}));
}

void InitializeClass(gpointer canvasClass, gpointer) {
    GtkWidgetClass* widgetClass = GTK_WIDGET_CLASS(canvasClass);
    gtk_widget_class_set_css_name(widgetClass, "quarx-canvas");
    widgetClass->get_preferred_width = GetPreferredExtent<&UISize::width>;
    widgetClass->get_preferred_height = GetPreferredExtent<&UISize::height>;
    // Takes the place of GtkFixed's own handler, so positioning the controls is left to the peer.
    widgetClass->size_allocate = [](GtkWidget* canvas, GtkAllocation* allocation) {
        gtk_widget_set_allocation(canvas, allocation);
        if (PeerOf(canvas))
            PeerOf(canvas)->PlaceControls();
    };
    widgetClass->draw = [](GtkWidget* canvas, cairo_t* cairo) -> gboolean {
        if (PeerOf(canvas))
            PeerOf(canvas)->Draw(cairo);
        return false;
    };

    GtkCssProvider* style = gtk_css_provider_new();
    gtk_css_provider_load_from_data(style, (std::string(kCompactControls) + kOutlinedTooltips).c_str(), -1, nullptr);
    // Applies to the whole screen, which also reaches tooltips outside the canvas. The screen
    // keeps its own reference to the provider.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(style),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(style);
}

} // namespace

GtkWidget* CreateCanvas(CWindowPeer& peer) {
    // Static, because a type name can be registered only once in a process.
    static const GType type = g_type_register_static_simple(GTK_TYPE_FIXED, "QuarxCanvas", sizeof(GtkFixedClass),
                                                            InitializeClass, sizeof(Canvas), nullptr, GTypeFlags{});
    GtkWidget* canvas = GTK_WIDGET(g_object_new(type, nullptr));
    PeerOf(canvas) = &peer;
    return canvas;
}

void DetachCanvas(GtkWidget* canvas) {
    PeerOf(canvas) = nullptr;
}

} // namespace Quarx::Platform
