/*
 * Draws lines, rectangles, pixels and text through Cairo, over a caller's memory, an image surface
 * or a given Cairo context. A drawing call opens a CPaintScope that brings Cairo and the memory
 * into step, then sets its source and paints. Pixel drawings first look in a list, shared between
 * contexts under a mutex, for an image surface that owns the pixels, and otherwise go through a
 * surface made for the call. The saved states here and in Cairo must grow and shrink together.
 */
#include "platform/graphics/DrawContext.h"

#include "platform/graphics/NativeImage.h"
#include "platform/graphics/NativeLayer.h"
#include "platform/graphics/TextLine.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Quarx::Platform {

namespace {

constexpr SDrawTransform kUpsideDown{1, 0, 0, -1, 0, 0};

/// Cairo keeps coordinates as 24.8 fixed-point numbers; anything farther out must be cut first.
constexpr double kCoordinateLimit = 1 << 16;

cairo_matrix_t ToCairo(const SDrawTransform& matrix) {
    return {matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
}

SDrawTransform FromCairo(const cairo_matrix_t& matrix) {
    return {matrix.xx, matrix.yx, matrix.xy, matrix.yy, matrix.x0, matrix.y0};
}

cairo_surface_t* CreateSurfaceOver(const SPixelBuffer& pixels) {
    return cairo_image_surface_create_for_data(pixels.data, CAIRO_FORMAT_ARGB32, pixels.width, pixels.height,
                                               static_cast<int>(pixels.rowBytes));
}

// Looks at where the part's first byte lies, as a view cut from the whole begins inside it. A
// whole without memory matches nothing.
bool Overlap(const SPixelBuffer& part, const SPixelBuffer& whole) {
    return whole.data && part.data >= whole.data && part.data < whole.data + whole.GetLength();
}

/// [any] The contexts over an image surface's memory, which a drawing of their pixels looks up.
struct SImageSurfaceContexts {
    // Guards the list and, while held, keeps a listed context's pixels and surface in place, since
    // the destructor needs it to leave the list.
    std::mutex mutex;
    std::vector<const CDrawContext*> contexts;
};

SImageSurfaceContexts& GetImageSurfaceContexts() {
    static SImageSurfaceContexts owners;
    return owners;
}

bool IsWholeTranslation(const cairo_matrix_t& matrix) {
    return matrix.xx == 1 && matrix.yy == 1 && matrix.xy == 0 && matrix.yx == 0 && matrix.x0 == std::round(matrix.x0) &&
           matrix.y0 == std::round(matrix.y0);
}

/// Slides an end of a segment along it until one of its coordinates lies within the limit around the centre.
void PullIn(SDrawPoint& end, const SDrawPoint& other, const SDrawPoint& centre, double SDrawPoint::*along,
            double SDrawPoint::*across) {
    const double limited = std::clamp(end.*along, centre.*along - kCoordinateLimit, centre.*along + kCoordinateLimit);
    if (limited == end.*along)
        return;
    // Keeps the end on the line: with the other end at (0, 0), the centre at 0 and an end at
    // (200000, 100), along is cut to 65536 and across becomes 100 * 65536 / 200000 = 32.768. Equal
    // along values would divide by zero, so then only along is cut.
    if (end.*along != other.*along)
        end.*across =
            other.*across + (end.*across - other.*across) * (limited - other.*along) / (end.*along - other.*along);
    end.*along = limited;
}

} // namespace

/// Brackets one Cairo operation, so that it sees what the owner of the memory wrote and the owner sees its result.
class CDrawContext::CPaintScope {
public:
    explicit CPaintScope(CDrawContext& context) : m_context(context) {
        m_context.FinishReads();
        // The caller may have changed its own pixels since the last call, so the shadow is filled
        // anew each time.
        if (!m_context.m_shadow.empty())
            ConvertPixels(m_context.m_pixels, GetShadow());
        if (m_context.IsBitmap())
            cairo_surface_mark_dirty(cairo_get_target(m_context.m_cairo));
        cairo_set_antialias(m_context.m_cairo,
                            m_context.m_state.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    }

    ~CPaintScope() {
        if (m_context.IsBitmap())
            cairo_surface_flush(cairo_get_target(m_context.m_cairo));
        // Comes after the flush, which leaves Cairo's finished pixels in the shadow.
        if (!m_context.m_shadow.empty())
            ConvertPixels(GetShadow(), m_context.m_pixels);
    }

private:
    SPixelBuffer GetShadow() {
        return ViewWords(m_context.m_shadow, m_context.m_pixels.width, m_context.m_pixels.height);
    }

    CDrawContext& m_context;
};

CDrawContext* CDrawContext::CreateForBitmap(const SPixelBuffer& pixels) {
    if (!pixels.IsValid())
        return nullptr;
    std::vector<std::uint32_t> shadow;
    const bool direct = pixels.format == EPixelFormat::Argb32;
    cairo_surface_t* surface = CreateSurfaceOver(direct ? pixels : ViewWords(shadow, pixels.width, pixels.height));
    cairo_t* cairo = cairo_create(surface);
    CDrawContext* context = CreateForCairo(cairo, pixels.height);
    // The new context holds its own reference to the Cairo context, which in turn holds the
    // surface, so both local references can go.
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
    if (context) {
        context->m_pixels = pixels;
        // Moving the vector hands over its heap block, so the address that the surface was given
        // stays valid.
        context->m_shadow = std::move(shadow);
    }
    return context;
}

CDrawContext* CDrawContext::CreateForImageSurface(cairo_surface_t* image) {
    const cairo_format_t format = cairo_image_surface_get_format(image);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return nullptr;
    cairo_surface_flush(image);
    const SPixelBuffer pixels{cairo_image_surface_get_data(image), cairo_image_surface_get_width(image),
                              cairo_image_surface_get_height(image),
                              static_cast<std::size_t>(cairo_image_surface_get_stride(image)), EPixelFormat::Argb32};
    CDrawContext* context = CreateForBitmap(pixels);
    if (!context)
        return nullptr;
    // Set before the context enters the list, because a drawing that finds it there uses the
    // surface at once.
    context->m_imageSurface = cairo_surface_reference(image);
    SImageSurfaceContexts& owners = GetImageSurfaceContexts();
    const std::lock_guard lock(owners.mutex);
    owners.contexts.push_back(context);
    return context;
}

CDrawContext* CDrawContext::CreateForCairo(cairo_t* cairo, double height) {
    if (!cairo || cairo_status(cairo) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return new CDrawContext(cairo, height);
}

CDrawContext::CDrawContext(cairo_t* cairo, double height) : m_cairo(cairo_reference(cairo)) {
    // Answered by the last cairo_restore in the destructor. The path is no part of what Cairo
    // saves, so a leftover one is cleared separately.
    cairo_save(m_cairo);
    cairo_new_path(m_cairo);
    cairo_set_line_width(m_cairo, 1);
    cairo_translate(m_cairo, 0, height);
    cairo_scale(m_cairo, 1, -1);

    cairo_matrix_t matrix;
    cairo_get_matrix(m_cairo, &matrix);
    cairo_matrix_invert(&matrix);
    m_deviceToBase = FromCairo(matrix);
}

CDrawContext::~CDrawContext() {
    while (!m_savedStates.empty())
        RestoreState();
    cairo_restore(m_cairo);
    cairo_destroy(m_cairo);
    if (m_imageSurface) {
        SImageSurfaceContexts& owners = GetImageSurfaceContexts();
        {
            const std::lock_guard lock(owners.mutex);
            // Leaves the list before giving up the surface, so no new drawing can find it; one
            // that already did holds a reference of its own.
            std::erase(owners.contexts, this);
        }
        cairo_surface_destroy(m_imageSurface);
    }
}

void CDrawContext::FinishReads() {
    if (!m_imageSurface)
        return;
    cairo_surface_flush(m_imageSurface);
    m_surfaceMarked = false;
}

bool CDrawContext::CopyPixelsTo(cairo_t* target, int left, int top, int width, int height, int x, int y) const {
    if (!m_imageSurface)
        return false;
    // The exchange lets one reader do the marking; later ones skip it until FinishReads clears the
    // flag.
    if (!m_surfaceMarked.exchange(true)) {
        cairo_surface_flush(m_imageSurface);
        cairo_surface_mark_dirty(m_imageSurface);
    }
    cairo_set_source_surface(target, m_imageSurface, x - left, y - top);
    cairo_rectangle(target, x, y, width, height);
    cairo_fill(target);
    // The target would otherwise hold the surface until its next paint.
    cairo_set_source_rgb(target, 0, 0, 0);
    return true;
}

void CDrawContext::SaveState() {
    m_savedStates.push_back(m_state);
    cairo_save(m_cairo);
}

void CDrawContext::RestoreState() {
    // Also protects the constructor's own save, which must last until the destructor.
    if (m_savedStates.empty())
        return;
    m_state = m_savedStates.back();
    m_savedStates.pop_back();
    cairo_restore(m_cairo);
}

// A matrix that cannot be inverted would leave the Cairo context dead for good, hence the checks.

void CDrawContext::Translate(double x, double y) {
    if (std::isfinite(x + y))
        cairo_translate(m_cairo, x, y);
}

void CDrawContext::Scale(double x, double y) {
    // The product is the determinant of the scale. Factors of 1e-200 each are not zero, but their
    // product underflows to zero and is refused, as are infinite and NaN products.
    if (std::isnormal(x * y))
        cairo_scale(m_cairo, x, y);
}

void CDrawContext::Rotate(double radians) {
    if (std::isfinite(radians))
        cairo_rotate(m_cairo, radians);
}

void CDrawContext::FlipVertically(double height) {
    // With a height of 100, y = 30 then means 70 in the space before. The text matrix turns glyphs
    // over once more, which cancels the flip.
    SetTextMatrix(kUpsideDown);
    Translate(0, height);
    Scale(1, -1);
}

SDrawTransform CDrawContext::GetTransform() const {
    cairo_matrix_t matrix;
    cairo_get_matrix(m_cairo, &matrix);
    const cairo_matrix_t deviceToBase = ToCairo(m_deviceToBase);
    cairo_matrix_multiply(&matrix, &matrix, &deviceToBase);
    return FromCairo(matrix);
}

void CDrawContext::ClipToRect(const SDrawRect& rect) {
    // Cutting to the present clip cannot change the result, since clips only shrink, and it keeps
    // far coordinates from overflowing Cairo's fixed-point numbers.
    const SDrawRect area = rect.Intersect(GetClipBox());
    cairo_rectangle(m_cairo, area.x, area.y, area.width, area.height);
    cairo_clip(m_cairo);
}

SDrawRect CDrawContext::GetClipBox() const {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_clip_extents(m_cairo, &left, &top, &right, &bottom);
    return {left, top, right - left, bottom - top};
}

void CDrawContext::UseColor(const SDrawColor& color) {
    cairo_set_source_rgba(m_cairo, color.red, color.green, color.blue, m_state.alpha);
}

void CDrawContext::StrokeLine(SDrawPoint from, SDrawPoint to) {
    if (!std::isfinite(from.x + from.y + to.x + to.y))
        return;
    const SDrawRect clip = GetClipBox();
    const SDrawPoint centre{clip.x + clip.width / 2, clip.y + clip.height / 2};
    // Each pull leaves the ends on the same line, so the next may start from ends already moved.
    // The limit counts from the clip's centre, so that a view far from the origin still shows its
    // lines.
    PullIn(from, to, centre, &SDrawPoint::x, &SDrawPoint::y);
    PullIn(to, from, centre, &SDrawPoint::x, &SDrawPoint::y);
    PullIn(from, to, centre, &SDrawPoint::y, &SDrawPoint::x);
    PullIn(to, from, centre, &SDrawPoint::y, &SDrawPoint::x);

    const CPaintScope scope(*this);
    UseColor(m_state.stroke);
    cairo_move_to(m_cairo, from.x, from.y);
    cairo_line_to(m_cairo, to.x, to.y);
    cairo_stroke(m_cairo);
}

void CDrawContext::FillRect(const SDrawRect& rect) {
    const SDrawRect area = rect.Intersect(GetClipBox());
    if (area.IsEmpty())
        return;
    const CPaintScope scope(*this);
    UseColor(m_state.fill);
    cairo_rectangle(m_cairo, area.x, area.y, area.width, area.height);
    cairo_fill(m_cairo);
}

void CDrawContext::DrawImage(const CNativeImage& image, const SDrawRect& part, const SDrawRect& destination) {
    const SPixelBuffer& pixels = image.GetPixels();
    const SDrawRect area =
        part.Intersect({0, 0, static_cast<double>(pixels.width), static_cast<double>(pixels.height)});
    // The casts drop fractions. What is left of a cut part still fills the whole destination: 60
    // remaining columns of 100 stretch over its full width.
    if (area.width >= 1 && area.height >= 1)
        DrawPixels(pixels.GetPart(static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                                  static_cast<int>(area.height)),
                   destination, image.IsOpaque());
}

void CDrawContext::DrawLayer(const CNativeLayer& layer, const SDrawRect& destination) {
    DrawPixels(layer.GetContext().GetPixels(), destination);
}

void CDrawContext::DrawPixels(const SPixelBuffer& pixels, const SDrawRect& destination, bool opaque) {
    opaque = opaque || pixels.format != EPixelFormat::Argb32;
    if (destination.Intersect(GetClipBox()).IsEmpty() || DrawFromImageSurface(pixels, destination, opaque))
        return;
    std::vector<std::uint32_t> copy;
    SPixelBuffer source = pixels;
    // The surface is declared as 32-bit ARGB, so other formats are converted. Pixels from this
    // context's own memory are copied, as Cairo would otherwise read what it is painting.
    if (pixels.format != EPixelFormat::Argb32 || Overlap(pixels, m_pixels)) {
        source = ViewWords(copy, pixels.width, pixels.height);
        ConvertPixels(pixels, source);
    }

    // A surface for this call alone: Cairo would otherwise go on using a stale upload of memory that has changed.
    cairo_surface_t* surface = CreateSurfaceOver(source);
    const CPaintScope scope(*this);
    SaveState();
    ClipToRect(destination);
    // Puts row 0 at the top edge, with rows running down: for y = 20, height 50 and 100 source
    // rows the scale is -0.5, so row 0 lies at 70 and the last row ends at 20.
    Translate(destination.x, destination.y + destination.height);
    Scale(destination.width / source.width, -destination.height / source.height);
    cairo_set_source_surface(m_cairo, surface, 0, 0);
    // Repeats the edge pixels, so that stretched borders do not fade into transparency. The source
    // then has no end, and the clip above is what bounds the paint.
    cairo_pattern_set_extend(cairo_get_source(m_cairo), CAIRO_EXTEND_PAD);
    CopyWhereBlendingWouldReplace(opaque);
    cairo_paint_with_alpha(m_cairo, m_state.alpha);
    RestoreState();
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// Judges the transform and clip in force, so it must be called after both are set. The caller's
// RestoreState brings the operator back.
void CDrawContext::CopyWhereBlendingWouldReplace(bool opaque) {
    if (!opaque || m_state.alpha != 1 || cairo_get_operator(m_cairo) != CAIRO_OPERATOR_OVER)
        return;
    // Blending pixels of full alpha over others gives exactly their own values, as copying does. Between pixels, or
    // where the clip covers part of a pixel, Cairo blends and copies with roundings of their own.
    cairo_matrix_t matrix;
    cairo_get_matrix(m_cairo, &matrix);
    const SDrawRect clip = GetClipBox();
    const auto whole = [](double value) { return value == std::round(value); };
    if (IsWholeTranslation(matrix) && whole(clip.x) && whole(clip.y) && whole(clip.width) && whole(clip.height))
        cairo_set_operator(m_cairo, CAIRO_OPERATOR_SOURCE);
}

bool CDrawContext::DrawFromImageSurface(const SPixelBuffer& pixels, const SDrawRect& destination, bool opaque) {
    SPixelBuffer whole;
    cairo_surface_t* image = nullptr;
    bool marked = false;
    {
        SImageSurfaceContexts& owners = GetImageSurfaceContexts();
        const std::lock_guard lock(owners.mutex);
        const auto owner = std::ranges::find_if(owners.contexts, [&](const CDrawContext* context) {
            return context != this && Overlap(pixels, context->m_pixels);
        });
        if (owner == owners.contexts.end())
            return false;
        whole = (*owner)->m_pixels;
        // Kept for the drawing, whichever thread lets the owner go meanwhile.
        image = cairo_surface_reference((*owner)->m_imageSurface);
        marked = (*owner)->m_surfaceMarked.exchange(true);
    }
    if (!marked) {
        cairo_surface_flush(image);
        cairo_surface_mark_dirty(image);
    }
    // Turns the address into a place: with 400 bytes a row, an offset of 1220 is row 3 and, from
    // the remaining 20 bytes, column 5.
    const auto offset = static_cast<std::size_t>(pixels.data - whole.data);
    const auto left = static_cast<double>(offset % whole.rowBytes / 4);
    const auto top = static_cast<double>(offset / whole.rowBytes);

    const CPaintScope scope(*this);
    SaveState();
    // Keeps the part's neighbours on the surface out of the paint.
    ClipToRect(destination);
    Translate(destination.x, destination.y + destination.height);
    Scale(destination.width / pixels.width, -destination.height / pixels.height);
    cairo_matrix_t matrix;
    cairo_get_matrix(m_cairo, &matrix);
    // Anything else samples between pixels, where the padded part alone gives what the edges of the part are.
    const bool onePixelEach = IsWholeTranslation(matrix);
    if (onePixelEach) {
        cairo_set_source_surface(m_cairo, image, -left, -top);
        CopyWhereBlendingWouldReplace(opaque);
        cairo_paint_with_alpha(m_cairo, m_state.alpha);
    }
    RestoreState();
    cairo_surface_destroy(image);
    return onePixelEach;
}

void CDrawContext::DrawTextLine(const CTextLine& line, SDrawPoint position, const SDrawColor& color) {
    const CPaintScope scope(*this);
    SaveState();
    UseColor(color);
    // The position is applied before the text matrix, so the matrix acts around the start of the
    // baseline and leaves the position itself alone.
    Translate(position.x, position.y);
    const cairo_matrix_t textMatrix = ToCairo(m_textMatrix);
    cairo_transform(m_cairo, &textMatrix);
    // Cairo shows glyphs with y downward, so they are turned over to stand upright where y grows
    // upward.
    Scale(1, -1);
    line.Show(m_cairo, m_state.antialias);
    RestoreState();
}

} // namespace Quarx::Platform
