/*
 * Paints a window and its visible child windows into an image in memory and returns it encoded as
 * PNG. TakePicture provides the cairo surface, and PaintWithChildren recurses through the
 * children, each over its parent.
 */
#include "platform/ui/Window.h"
#include "platform/ui/gtk/WindowPeer.h"

#include <cairo.h>

namespace Quarx::Platform {
namespace {

cairo_status_t AppendBytes(void* bytes, const unsigned char* data, unsigned length) {
    static_cast<std::string*>(bytes)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::string CWindow::TakePicture() {
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(m_frame.size.width),
                                   static_cast<int>(m_frame.size.height)),
        cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    PaintWithChildren(cairo.get());

    std::string bytes;
    // Bytes gathered before a failure are dropped.
    return cairo_surface_write_to_png_stream(surface.get(), AppendBytes, &bytes) == CAIRO_STATUS_SUCCESS ? bytes : "";
}

void CWindow::PaintWithChildren(cairo_t* cairo) {
    m_peer->Paint(cairo);
    for (const auto& child : std::vector(m_children)) {
        if (!child->m_visible)
            continue;
        cairo_save(cairo);
        // Cairo's y points down, so the tops are compared: with the parent's at 400 and the
        // child's at 350, the child is painted 50 lower.
        cairo_translate(cairo, child->m_frame.origin.x - m_frame.origin.x, m_frame.MaxY() - child->m_frame.MaxY());
        child->PaintWithChildren(cairo);
        cairo_restore(cairo);
    }
}

} // namespace Quarx::Platform
