/*
 * Decodes picture files with gdk-pixbuf into premultiplied pixel buffers, and reads a picture's
 * size without decoding it. Both paths screen bitmap headers first, then hand the loader all the
 * bytes in one write and steer it from the size-prepared signal. When decoding, the result is
 * copied into new memory that the image frees through its release callback. The decoded picture
 * belongs to the loader, so the loader has to live until the copy is done.
 */
#include "platform/graphics/NativeImage.h"

#include "platform/system/FileContent.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <cstring>
#include <new>
#include <string>
#include <string_view>

namespace Quarx::Platform {

namespace {

constexpr std::string_view kJpegStartOfScan = "\xFF\xDA";
constexpr std::string_view kJpegEndOfImage = "\xFF\xD9";

/// A size of zero makes the decoder give up before it allocates.
void RefuseHugeImage(GdkPixbufLoader* loader, int width, int height, gpointer maxPixels) {
    // The limit itself is allowed: with maxPixels at 10000, a picture of 100 by 100 passes and one
    // of 101 by 100 is refused.
    if (!IsDrawableSize(width, height) ||
        std::int64_t{width} * std::int64_t{height} > *static_cast<const std::int64_t*>(maxPixels))
        gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// `known` tells a header that announced its size from content that never got that far.
struct SAnnouncedSize {
    int width = 0;
    int height = 0;
    bool known = false;
};

/// Keeps the size and stops the decoder there.
void KeepSize(GdkPixbufLoader* loader, int width, int height, gpointer size) {
    *static_cast<SAnnouncedSize*>(size) = {width, height, true};
    gdk_pixbuf_loader_set_size(loader, 0, 0);
}

// Adds up the heights of the updated areas, so rows that are reported again count again.
void CountRows(GdkPixbufLoader*, int, int, int, int height, gpointer rows) {
    *static_cast<std::int64_t*>(rows) += height;
}

/// Some decoders take a file that ends early for a whole one.
bool EndsEarly(GdkPixbufLoader* loader, std::string_view content, std::int64_t rowsDelivered) {
    // The name is a newly allocated string, hence g_free.
    const std::unique_ptr<char, void (*)(gpointer)> name(
        gdk_pixbuf_format_get_name(gdk_pixbuf_loader_get_format(loader)), g_free);
    const std::string_view format = name.get();
    // Searching from the last start of scan skips the end marker of a thumbnail embedded earlier
    // in the file. With no scan at all, rfind gives npos, the search from there finds nothing, and
    // the file counts as cut short.
    if (format == "jpeg")
        return content.find(kJpegEndOfImage, content.rfind(kJpegStartOfScan)) == std::string_view::npos;
    // A bitmap of 100 rows that delivered 60 ends early. Formats not named here are taken at the
    // decoder's word.
    return (format == "bmp" || format == "png") &&
           rowsDelivered < gdk_pixbuf_get_height(gdk_pixbuf_loader_get_pixbuf(loader));
}

/// The bitmap decoder gathers the headers and the palette in one buffer, sized by what the headers claim, before it
/// knows the image's size. A header that claims more than the file holds is refused first.
bool HasImpossibleBitmapHeader(std::string_view content) {
    constexpr std::size_t kFileHeaderSize = 14;
    constexpr std::size_t kDataOffsetField = 10;
    constexpr std::size_t kColoursUsedField = kFileHeaderSize + 32;
    constexpr std::size_t kBytesPerColour = 4;
    constexpr std::size_t kInfoHeaderWithColours = 40; // the oldest header has no count of colours
    // Reads four bytes as a little-endian number, starting from the highest: 36 04 00 00 gives
    // 0x436, or 1078. A field that runs past the end reads as 0.
    const auto field = [content](std::size_t offset) -> std::uint64_t {
        if (content.size() < offset + sizeof(std::uint32_t))
            return 0;
        std::uint32_t value = 0;
        for (std::size_t index = sizeof value; index-- > 0;)
            value = value << 8 | static_cast<guchar>(content[offset + index]);
        return value;
    };
    // The sums and products are 64 bits wide, so a claim of 0x40000000 colours comes to 4 GiB
    // instead of wrapping to 0. Content without the "BM" mark is left to the decoder.
    return content.starts_with("BM") &&
           (field(kDataOffsetField) > content.size() || kFileHeaderSize + field(kFileHeaderSize) > content.size() ||
            (field(kFileHeaderSize) >= kInfoHeaderWithColours &&
             field(kColoursUsedField) * kBytesPerColour > content.size()));
}

/// Null when the file cannot be read whole.
/// The picture stays the loader's. Null on any failure.
const GdkPixbuf* Decode(std::string_view content, GdkPixbufLoader* loader, const std::int64_t& maxPixels) {
    std::int64_t rows = 0;
    // The handlers keep the addresses of `rows` and `maxPixels`, and closing can still emit
    // signals, so both must outlive the close below.
    g_signal_connect(loader, "area-updated", G_CALLBACK(CountRows), &rows);
    g_signal_connect(loader, "size-prepared", G_CALLBACK(RefuseHugeImage), const_cast<std::int64_t*>(&maxPixels));

    const bool accepted =
        gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(content.data()), content.size(), nullptr);

    // Some decoders report a failure only to a caller that asks for the reason.
    GError* error = nullptr;
    // Closed even when the write failed, because a loader must be closed before its last reference
    // goes. Closing also tells the decoder that no more data will come.
    const bool closed = gdk_pixbuf_loader_close(loader, &error);
    g_clear_error(&error);
    const GdkPixbuf* decoded = accepted && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // EndsEarly comes last because it asks the loader's picture for its height, so there must be
    // one.
    return decoded && !EndsEarly(loader, content, rows) ? decoded : nullptr;
}

void CopyDecodedPixels(const GdkPixbuf* decoded, const SPixelBuffer& pixels) {
    // Four for `Argb32` and three for `Bgr24`, which equals the source's channel count, so it
    // serves both as the step and as the size of the copy.
    const auto channels = static_cast<std::size_t>(pixels.GetBitsPerPixel() / 8);
    const guint8* row = gdk_pixbuf_read_pixels(decoded);
    const auto rowBytes = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(decoded));
    for (int y = 0; y < pixels.height; ++y) {
        const guint8* from = row + rowBytes * static_cast<std::size_t>(y);
        for (int x = 0; x < pixels.width; ++x, from += channels) {
            // The source bytes are red, green, blue and alpha, not yet multiplied: 255, 0, 0, 128
            // becomes 0x80800000. With three channels the copy takes the low bytes blue, green,
            // red and leaves the alpha out.
            const std::uint32_t word = Premultiply(channels == 4 ? from[3] : 255, from[0], from[1], from[2]);
            std::memcpy(pixels.At(x, y), &word, channels);
        }
    }
}

CNativeImage* CreateFromDecoded(const GdkPixbuf* decoded) {
    if (!decoded)
        return nullptr;
    SPixelBuffer pixels{nullptr, gdk_pixbuf_get_width(decoded), gdk_pixbuf_get_height(decoded), 0,
                        gdk_pixbuf_get_has_alpha(decoded) ? EPixelFormat::Argb32 : EPixelFormat::Bgr24};
    if (!IsDrawableSize(pixels.width, pixels.height))
        return nullptr;
    // The new rows are packed, so 10 pixels of `Bgr24` take 30 bytes, whereas the loader's rows
    // may be padded. That is why the copy uses a separate stride for each side.
    pixels.rowBytes = static_cast<std::size_t>(pixels.width * pixels.GetBitsPerPixel() / 8);
    pixels.data = new (std::nothrow) std::uint8_t[pixels.GetLength()];
    if (!pixels.data)
        return nullptr;
    CopyDecodedPixels(decoded, pixels);
    const auto release = [](void*, const void* data, std::size_t) { delete[] static_cast<const std::uint8_t*>(data); };
    // The buffer meets every condition of IsValid by now, so Create takes it over and does not
    // return null, which would leave the memory without an owner.
    return CNativeImage::Create(pixels, release, nullptr);
}

} // namespace

CNativeImage* CNativeImage::Create(const SPixelBuffer& pixels, ReleaseCallback release, void* info) {
    return pixels.IsValid() ? new CNativeImage(pixels, release, info) : nullptr;
}

CNativeImage* CNativeImage::CreateFromFile(const char* path, std::int64_t maxPixels) {
    const SFileContent content = ReadFileContent(path);
    if (!content || HasImpossibleBitmapHeader(content.bytes))
        return nullptr;
    const std::unique_ptr<GdkPixbufLoader, void (*)(gpointer)> loader(gdk_pixbuf_loader_new(), g_object_unref);
    return CreateFromDecoded(Decode(content.bytes, loader.get(), maxPixels));
}

bool CNativeImage::ReadSize(std::string_view content, int& width, int& height) {
    if (HasImpossibleBitmapHeader(content))
        return false;
    const std::unique_ptr<GdkPixbufLoader, void (*)(gpointer)> loader(gdk_pixbuf_loader_new(), g_object_unref);
    SAnnouncedSize size;
    g_signal_connect(loader.get(), "size-prepared", G_CALLBACK(KeepSize), &size);
    GError* error = nullptr;
    // KeepSize makes the decoder stop, so an error is expected even for a good picture; only
    // `known` decides the result.
    gdk_pixbuf_loader_write(loader.get(), reinterpret_cast<const guchar*>(content.data()), content.size(), &error);
    // Resets the pointer to null, which GLib requires before it is passed to another call.
    g_clear_error(&error);
    gdk_pixbuf_loader_close(loader.get(), &error);
    g_clear_error(&error);
    // Both become 0 when no size was announced, while the early return above leaves them
    // untouched.
    width = size.width;
    height = size.height;
    return size.known;
}

CNativeImage::CNativeImage(const SPixelBuffer& pixels, ReleaseCallback release, void* info)
    : m_pixels(pixels), m_release(release), m_info(info) {
}

CNativeImage::~CNativeImage() {
    // The length covers whole rows, including any padding after the pixels.
    if (m_release)
        m_release(m_info, m_pixels.data, m_pixels.GetLength());
}

} // namespace Quarx::Platform
