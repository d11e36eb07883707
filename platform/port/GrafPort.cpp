#include "platform/port/GrafPort.h"

#include <cairo.h>
#include <cmath>

namespace Quarx::Platform::Port {
namespace {

constexpr Rect kEverywhere = {INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
constexpr uint32_t kWhitePixel = 0xFFFFFFFF;

CGrafPort* currentPort = nullptr;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface WrapPixels(const std::vector<uint32_t>& pixels, int width, int height) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data()));
    const int stride = width * static_cast<int>(sizeof(uint32_t));
    return {cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, stride),
            cairo_surface_destroy};
}

uint16_t WidenComponent(uint32_t pixel, int shift) {
    return static_cast<uint16_t>((pixel >> shift & 0xFF) * 0x0101);
}

} // namespace

/// Collects rectangles and fills them through the port's origin and clip.
class CGrafPort::CPainter {
public:
    explicit CPainter(CGrafPort& port)
        : m_context(cairo_create(WrapPixels(port.m_pixels, port.m_width, port.m_height).get()), cairo_destroy) {
        cairo_translate(m_context.get(), -port.m_origin.h, -port.m_origin.v);
        for (const Rect& rect : port.m_clip.GetRects())
            Add(Intersection(rect, port.GetBounds()));
        cairo_clip(m_context.get());
    }

    void Add(const Rect& rect) {
        if (!rect.IsEmpty())
            cairo_rectangle(m_context.get(), rect.left, rect.top, rect.Width(), rect.Height());
    }

    void Fill(RGBColor color) {
        constexpr double kFull = UINT16_MAX;
        cairo_set_source_rgb(m_context.get(), color.red / kFull, color.green / kFull, color.blue / kFull);
        cairo_fill(m_context.get());
    }

    void Fill(const SPixPat& tile) {
        cairo_set_source_surface(m_context.get(), WrapPixels(tile.pixels, tile.width, tile.height).get(), 0, 0);
        cairo_pattern_set_extend(cairo_get_source(m_context.get()), CAIRO_EXTEND_REPEAT);
        cairo_fill(m_context.get());
    }

private:
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> m_context;
};

CGrafPort::CGrafPort(int width, int height, IPortWindow* window) : m_window(window), m_clip(kEverywhere) {
    Resize(width, height);
}

CGrafPort::~CGrafPort() {
    if (currentPort == this)
        currentPort = nullptr;
}

CGrafPort* CGrafPort::GetCurrent() {
    return currentPort;
}

void CGrafPort::SetCurrent(CGrafPort* port) {
    currentPort = port;
}

Rect CGrafPort::GetBounds() const {
    return Shifted(MakeRect(0, 0, m_height, m_width), m_origin.h, m_origin.v);
}

void CGrafPort::Resize(int width, int height) {
    m_width = std::clamp<int>(width, 0, INT16_MAX);
    m_height = std::clamp<int>(height, 0, INT16_MAX);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, kWhitePixel);
}

Point CGrafPort::GetGlobalOffset() const {
    const Point position = m_window ? m_window->GetScreenPosition() : Point{};
    return MakePoint(position.h - m_origin.h, position.v - m_origin.v);
}

Rect CGrafPort::LocalToGlobal(const Rect& rect) const {
    const Point offset = GetGlobalOffset();
    return Shifted(rect, offset.h, offset.v);
}

Rect CGrafPort::GlobalToLocal(const Rect& rect) const {
    const Point offset = GetGlobalOffset();
    return Shifted(rect, -offset.h, -offset.v);
}

void CGrafPort::Invalidate(const Rect& rect) {
    if (m_window)
        m_window->Invalidate(Shifted(rect, -m_origin.h, -m_origin.v));
}

bool CGrafPort::StillDown() {
    return m_window && m_window->IsMouseStillDown();
}

Point CGrafPort::GetMouse() {
    const Point position = m_window ? m_window->GetMousePosition() : Point{};
    return MakePoint(position.h + m_origin.h, position.v + m_origin.v);
}

void CGrafPort::PaintRect(const Rect& rect) {
    CPainter painter(*this);
    painter.Add(rect);
    painter.Fill(m_foreColor);
}

void CGrafPort::EraseRect(const Rect& rect) {
    CPainter painter(*this);
    painter.Add(rect);
    if (m_backPattern)
        painter.Fill(*m_backPattern);
    else
        painter.Fill(m_backColor);
}

void CGrafPort::LineTo(int h, int v) {
    const int dh = h - m_pen.h;
    const int dv = v - m_pen.v;
    const int steps = std::max(std::abs(dh), std::abs(dv));

    CPainter painter(*this);
    for (int step = 0; step <= steps; ++step) {
        const double part = steps == 0 ? 0.0 : static_cast<double>(step) / steps;
        const int left = m_pen.h + static_cast<int>(std::lround(dh * part));
        const int top = m_pen.v + static_cast<int>(std::lround(dv * part));
        painter.Add(MakeRect(top, left, top + 1, left + 1));
    }
    painter.Fill(m_foreColor);
    MoveTo(h, v);
}

RGBColor CGrafPort::GetPixel(Point point) const {
    if (!GetBounds().Contains(point))
        return kBlack;
    const uint32_t pixel = m_pixels[static_cast<size_t>(point.v - m_origin.v) * m_width + (point.h - m_origin.h)];
    return {WidenComponent(pixel, 16), WidenComponent(pixel, 8), WidenComponent(pixel, 0)};
}

} // namespace Quarx::Platform::Port
