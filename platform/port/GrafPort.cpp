/*
 * Draws shapes and pictures into a port's own pixel array, with cairo working directly on that
 * memory. Filled shapes go through a short-lived CPainter, which sets up origin and clip, gathers
 * the shape as one path and fills it once. InvertRect, ScrollRect and GetPixel index the array
 * themselves and therefore do their own bounds tests. Callers pass local coordinates: subtracting
 * m_origin gives the pixel in the array, and adding the window's screen position to that gives the
 * global point.
 */
#include "platform/port/GrafPort.h"

#include <cairo.h>
#include <cmath>

namespace Quarx::Platform::Port {
namespace {

// The clip of a new port. It needs no update on a resize, because drawing also intersects the clip
// with the port's bounds.
constexpr Rect kEverywhere = {INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
constexpr uint32_t kWhitePixel = 0xFFFFFFFF;

// Not owned; the port's destructor resets it.
CGrafPort* currentPort = nullptr;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// The surface borrows the pixels without copying them, so the vector must neither be reallocated
// nor destroyed while the surface is in use. Rows are packed, with a stride of 4 bytes per pixel.
// The const_cast lets read-only tiles serve as sources; only a port's own pixels are drawn on.
Surface WrapPixels(const std::vector<uint32_t>& pixels, int width, int height) {
    auto* bytes = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels.data()));
    const int stride = width * static_cast<int>(sizeof(uint32_t));
    return {cairo_image_surface_create_for_data(bytes, CAIRO_FORMAT_ARGB32, width, height, stride),
            cairo_surface_destroy};
}

// Multiplying by 0x0101 repeats the byte, so that the full range is reached: 0x40 becomes 0x4040
// and 0xFF becomes 0xFFFF.
uint16_t WidenComponent(uint32_t pixel, int shift) {
    return static_cast<uint16_t>((pixel >> shift & 0xFF) * 0x0101);
}

} // namespace

/// Collects rectangles and fills them through the port's origin and clip.
class CGrafPort::CPainter {
public:
    // The context holds its own reference to the surface, so the temporary wrapper may go at once.
    // The pixel memory is still borrowed: do not resize the port while a painter lives.
    explicit CPainter(CGrafPort& port)
        : m_context(cairo_create(WrapPixels(port.m_pixels, port.m_width, port.m_height).get()), cairo_destroy) {
        // Like the pixels of a bitmap screen, every pixel is wholly in a shape or out of it.
        cairo_set_antialias(m_context.get(), CAIRO_ANTIALIAS_NONE);
        // From here on paths are in local coordinates. With an origin of (10, 20) the local point
        // (12, 21) lands on pixel (2, 1).
        cairo_translate(m_context.get(), -port.m_origin.h, -port.m_origin.v);
        for (const Rect& rect : port.m_clip.GetRects())
            Add(Intersection(rect, port.GetBounds()));
        // Consumes the path, so that Add starts on an empty one for the shape. If the clip
        // contributed no rectangle, cairo lets nothing through.
        cairo_clip(m_context.get());
    }

    void Add(const Rect& rect) {
        if (!rect.IsEmpty())
            cairo_rectangle(m_context.get(), rect.left, rect.top, rect.Width(), rect.Height());
    }

    cairo_t* Get() const { return m_context.get(); }

    // Filling consumes the path as well, so a second Fill needs its shape added anew.
    void Fill(RGBColor color) {
        constexpr double kFull = UINT16_MAX;
        cairo_set_source_rgb(m_context.get(), color.red / kFull, color.green / kFull, color.blue / kFull);
        cairo_fill(m_context.get());
    }

    void Fill(const SPixPat& tile) {
        // The source is placed under the origin's translation, so tiles are anchored at local (0,
        // 0) and not at the shape. Areas erased separately therefore join without a seam.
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

// Keeps GetCurrent from answering a port that is gone.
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

// The bounds move with the origin: a port of 100 by 50 pixels with its origin at (10, 20) spans 10
// to 110 across and 20 to 70 down.
Rect CGrafPort::GetBounds() const {
    return Shifted(MakeRect(0, 0, m_height, m_width), m_origin.h, m_origin.v);
}

// The size is held to what 16-bit coordinates can express, and a negative one becomes 0. The clip,
// the origin and the pen stay as they were.
void CGrafPort::Resize(int width, int height) {
    m_width = std::clamp<int>(width, 0, INT16_MAX);
    m_height = std::clamp<int>(height, 0, INT16_MAX);
    m_pixels.assign(static_cast<size_t>(m_width) * m_height, kWhitePixel);
}

// What to add to a local point to get a global one. With the window at 200 across and an origin of
// 10 the offset is 190, so local 15 is global 205. Without a window its position counts as (0, 0).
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

// False without a window, so that tracking loops end at once.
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
    // One step for each pixel along the longer axis leaves no gaps. From (0, 0) to (4, 2) there
    // are 4 steps, whose rows are 0, 1, 1, 2, 2, as lround takes halves away from zero.
    const int steps = std::max(std::abs(dh), std::abs(dv));

    CPainter painter(*this);
    for (int step = 0; step <= steps; ++step) {
        // A line to the pen's own position has no steps; it still puts down one mark of the pen,
        // without dividing by zero.
        const double part = steps == 0 ? 0.0 : static_cast<double>(step) / steps;
        const int left = m_pen.h + static_cast<int>(std::lround(dh * part));
        const int top = m_pen.v + static_cast<int>(std::lround(dv * part));
        painter.Add(MakeRect(top, left, top + m_penSize.v, left + m_penSize.h));
    }
    // The overlapping marks form one path, filled once while m_pen still holds the start; only
    // then does the pen move.
    painter.Fill(m_foreColor);
    MoveTo(h, v);
}

void CGrafPort::FrameRect(const Rect& rect) {
    if (rect.IsEmpty())
        return;
    CPainter painter(*this);
    // A pen thicker than the rectangle is cut to its size, so the frame never reaches outside. The
    // side strips below leave out the rows that the top and bottom strips cover.
    const int across = std::min<int>(m_penSize.h, rect.Width());
    const int down = std::min<int>(m_penSize.v, rect.Height());
    painter.Add(MakeRect(rect.top, rect.left, rect.top + down, rect.right));
    painter.Add(MakeRect(rect.bottom - down, rect.left, rect.bottom, rect.right));
    painter.Add(MakeRect(rect.top + down, rect.left, rect.bottom - down, rect.left + across));
    painter.Add(MakeRect(rect.top + down, rect.right - across, rect.bottom - down, rect.right));
    painter.Fill(m_foreColor);
}

namespace {

// Scales a unit circle to the rectangle. The rectangle must not be empty, as a scale of zero puts
// the cairo context into an error state. Restoring undoes only the transformation and keeps the
// path.
void AddOval(cairo_t* cairo, const Rect& rect) {
    cairo_save(cairo);
    cairo_translate(cairo, (rect.left + rect.right) / 2.0, (rect.top + rect.bottom) / 2.0);
    cairo_scale(cairo, rect.Width() / 2.0, rect.Height() / 2.0);
    // Without this cairo would draw a line to the arc from the end of any earlier shape.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cairo);
}

} // namespace

void CGrafPort::FillOval(const Rect& rect, bool erase) {
    if (rect.IsEmpty())
        return;
    CPainter painter(*this);
    AddOval(painter.Get(), rect);
    if (erase && m_backPattern)
        painter.Fill(*m_backPattern);
    else
        painter.Fill(erase ? m_backColor : m_foreColor);
}

void CGrafPort::PaintOval(const Rect& rect) {
    FillOval(rect, false);
}

void CGrafPort::EraseOval(const Rect& rect) {
    FillOval(rect, true);
}

void CGrafPort::FrameOval(const Rect& rect) {
    if (rect.IsEmpty())
        return;
    CPainter painter(*this);
    // Both ovals run the same way round, so the default winding rule would fill the hole too. When
    // the pen leaves no inner oval, the whole shape is filled.
    cairo_set_fill_rule(painter.Get(), CAIRO_FILL_RULE_EVEN_ODD);
    AddOval(painter.Get(), rect);
    const Rect inner = Inset(rect, m_penSize.h, m_penSize.v);
    if (!inner.IsEmpty())
        AddOval(painter.Get(), inner);
    painter.Fill(m_foreColor);
}

void CGrafPort::PaintPolygon(std::span<const Point> points) {
    if (points.empty())
        return;
    CPainter painter(*this);
    cairo_move_to(painter.Get(), points.front().h, points.front().v);
    // The early return above matters here: subspan(1) of an empty span is undefined.
    for (const Point& point : points.subspan(1))
        cairo_line_to(painter.Get(), point.h, point.v);
    cairo_close_path(painter.Get());
    painter.Fill(m_foreColor);
}

// Works without a painter, so it applies clip and bounds itself. It relies on the clip's
// rectangles not overlapping, since a pixel visited twice would get its old colour back.
void CGrafPort::InvertRect(const Rect& rect) {
    for (const Rect& clip : m_clip.GetRects()) {
        const Rect part = Intersection(Intersection(rect, clip), GetBounds());
        for (int v = part.top; v < part.bottom; ++v) {
            for (int h = part.left; h < part.right; ++h) {
                uint32_t& pixel = m_pixels[static_cast<size_t>(v - m_origin.v) * m_width + (h - m_origin.h)];
                // Flips the colour bits and keeps the pixel opaque: 0xFF0000FF, blue, becomes
                // 0xFFFFFF00, yellow.
                pixel = (pixel ^ 0x00FFFFFF) | 0xFF000000;
            }
        }
    }
}

void CGrafPort::ScrollRect(const Rect& rect, int dh, int dv, CRegion* uncovered) {
    const Rect area = Intersection(rect, m_clip.GetBounds());
    if (area.IsEmpty())
        return;
    // Reading from a copy lets source and destination overlap, whichever way the pixels move.
    const std::vector<uint32_t> before = m_pixels;
    // For rows 0 to 10 and a dv of -3 the moved part is rows 0 to 7, which leaves rows 7 to 10
    // exposed.
    const Rect moved = Intersection(Shifted(area, dh, dv), area);
    for (int v = moved.top; v < moved.bottom; ++v) {
        for (int h = moved.left; h < moved.right; ++h) {
            const auto at = [&](int x, int y) {
                return static_cast<size_t>(y - m_origin.v) * m_width + (x - m_origin.h);
            };
            if (GetBounds().Contains(MakePoint(h, v)) && GetBounds().Contains(MakePoint(h - dh, v - dv)))
                m_pixels[at(h, v)] = before[at(h - dh, v - dv)];
        }
    }
    CRegion exposed(area);
    exposed.Subtract(moved);
    const CRegion clip = m_clip;
    // Narrowing the clip for a moment makes EraseRect fill just the exposed part, with the back
    // pattern if there is one.
    m_clip = exposed;
    EraseRect(area);
    m_clip = clip;
    if (uncovered)
        uncovered->Add(exposed);
}

void CGrafPort::DrawPicture(const SPixPat& picture, const Rect& rect) {
    if (rect.IsEmpty() || picture.width <= 0 || picture.height <= 0)
        return;
    CPainter painter(*this);
    // The path is added before the scaling below, so the rectangle itself is not scaled.
    painter.Add(rect);
    const Surface tile = WrapPixels(picture.pixels, picture.width, picture.height);
    cairo_t* cairo = painter.Get();
    cairo_translate(cairo, rect.left, rect.top);
    cairo_scale(cairo, static_cast<double>(rect.Width()) / picture.width,
                static_cast<double>(rect.Height()) / picture.height);
    // cairo fixes the source's placement under the transformation in force at this call, so
    // resetting the matrix afterwards does not disturb it. A picture 8 pixels wide in a rectangle
    // of 16 shows each pixel 2 wide.
    cairo_set_source_surface(cairo, tile.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cairo), CAIRO_FILTER_NEAREST);
    cairo_identity_matrix(cairo);
    cairo_fill(cairo);
}

// The pen position, the origin and the pen mode are not saved, so changes to them outlast the
// scope.
CPortStateScope::CPortStateScope(CGrafPort& port)
    : m_port(port), m_foreColor(port.GetForeColor()), m_backColor(port.GetBackColor()),
      m_backPattern(port.GetBackPattern()), m_penSize(port.GetPenSize()), m_textFont(port.GetTextFont()),
      m_textSize(port.GetTextSize()), m_textFace(port.GetTextFace()), m_textMode(port.GetTextMode()),
      m_clip(port.GetClip()) {
}

CPortStateScope::~CPortStateScope() {
    m_port.SetForeColor(m_foreColor);
    m_port.SetBackColor(m_backColor);
    m_port.SetBackPattern(m_backPattern);
    m_port.PenSize(m_penSize.h, m_penSize.v);
    m_port.SetTextFont(m_textFont);
    m_port.SetTextSize(m_textSize);
    m_port.SetTextFace(m_textFace);
    m_port.SetTextMode(m_textMode);
    m_port.SetClip(std::move(m_clip));
}

RGBColor CGrafPort::GetPixel(Point point) const {
    if (!GetBounds().Contains(point))
        return kBlack;
    // Rows follow each other without padding: in a port 100 wide with its origin at (10, 20), the
    // point (12, 21) is at index 1 * 100 + 2 = 102.
    const uint32_t pixel = m_pixels[static_cast<size_t>(point.v - m_origin.v) * m_width + (point.h - m_origin.h)];
    return {WidenComponent(pixel, 16), WidenComponent(pixel, 8), WidenComponent(pixel, 0)};
}

} // namespace Quarx::Platform::Port
