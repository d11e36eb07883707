/*
 * Loads picture files into native images and reads picture sizes from headers alone. The file name
 * picks the route: PNG files are decoded by libpng into a bitmap context, premultiplied in place
 * and then turned into an image, while other files go to the platform's decoders. Failures travel
 * up as null, and each step passes null along.
 */
#include "graphics/images/ImageLoading.h"

#include "graphics/NativeGeometry.h"
#include "graphics/bitmaps/BitmapContext.h"
#include "graphics/bitmaps/DIBIterators.h"
#include "graphics/images/Image.h"
#include "platform/system/FileContent.h"

#include <algorithm>
#include <cstring>
#include <png.h>
#include <strings.h>

namespace Quarx::Graphics {

using Platform::CDrawContext;
using Platform::CNativeImage;

namespace {

/// Owns everything that decoding allocates. libpng reports an error by jumping out of its callers without running
/// destructors, so nothing that needs one may live on the stack below `Decode`.
class CPNGReader {
public:
    // The info struct is made from the read struct, so the member order matters. If the first is
    // null, libpng returns null for the second as well, and Decode needs to test only the second.
    explicit CPNGReader(const char* path)
        : m_file(Platform::ReadFileContent(path)),
          m_png(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr)),
          m_info(png_create_info_struct(m_png)) {}

    ~CPNGReader() { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    /// A context whose pixels are still the bytes red, green, blue, alpha; null on any failure.
    CDrawContext* Decode() {
        if (!m_file || !m_info)
            return nullptr;
        // The first pass gets zero and goes on; an error in a later libpng call lands here again
        // with another value. The jump needs this frame to be alive, so the call cannot move into
        // a helper. A context made before the error is freed by the reader's destructor.
        if (setjmp(png_jmpbuf(m_png)))
            return nullptr;
        ReadHeader();
        return ReadRows() ? m_context.release() : nullptr;
    }

private:
    void ReadHeader() {
        png_set_read_fn(m_png, this, ReadBytes);
        png_read_info(m_png, m_info);
        // Transformations must be set between reading the header and png_read_update_info, which
        // works them into the row size that ReadRows checks. Together they bring palette, grey,
        // 16-bit and RGB files to four bytes a pixel; the filler supplies an opaque alpha only
        // where the file has none.
        png_set_expand(m_png);
        png_set_strip_16(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_filler(m_png, UINT8_MAX, PNG_FILLER_AFTER);
        png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
    }

    bool ReadRows() {
        const png_uint_32 width = png_get_image_width(m_png, m_info);
        const png_uint_32 height = png_get_image_height(m_png, m_info);
        // The product needs 64 bits: 65536 by 65536 would wrap to 0 in 32. The test comes before
        // the context is allocated, and passing it also keeps both sides within int.
        if (std::int64_t{width} * std::int64_t{height} > kMaxImagePixels)
            return false;
        const Core::C2DSize size(static_cast<int>(width), static_cast<int>(height));
        m_context.reset(CreateFlippedBitmapContext(size, 32));
        // libpng writes whole rows through bare pointers, so a context with a different row length
        // cannot be used.
        if (!m_context || png_get_rowbytes(m_png, m_info) != m_context->GetPixels().rowBytes)
            return false;
        for (int y = 0; y < size.height; ++y)
            m_rows.push_back(m_context->GetPixels().At(0, y));
        png_read_image(m_png, m_rows.data());
        return true;
    }

    /// libpng's reading callback; running out of bytes is an error of the file.
    static void ReadBytes(png_structp png, png_bytep destination, png_size_t length) {
        auto& reader = *static_cast<CPNGReader*>(png_get_io_ptr(png));
        const std::string& bytes = reader.m_file.bytes;
        // The position never passes the end, so the subtraction cannot wrap, whereas position plus
        // length could. The error call does not return, so the copy runs only when enough bytes
        // are left.
        if (length > bytes.size() - reader.m_position)
            png_error(png, "the file ends early");
        std::memcpy(destination, bytes.data() + reader.m_position, length);
        reader.m_position += length;
    }

    const Platform::SFileContent m_file;
    std::size_t m_position = 0;
    png_structp m_png;
    png_infop m_info;
    std::unique_ptr<CDrawContext, void (*)(CDrawContext*)> m_context{nullptr, DestroyBitmapContext};
    std::vector<png_bytep> m_rows;
};

/// Turns decoded bytes into premultiplied words and answers whether any pixel is less than opaque.
bool PremultiplyDecoded(const Platform::SPixelBuffer& pixels) {
    bool translucent = false;
    // The pixels are walked as one run without regard to rows, which works because ReadRows
    // accepts only contexts whose rows have no padding.
    const uint8_t* end = pixels.data + pixels.GetLength();
    for (uint8_t* pixel = pixels.data; pixel != end; pixel += CDIB32BGRIterator::kBytes) {
        translucent |= pixel[3] != UINT8_MAX;
        // The four bytes are read as arguments before Store overwrites them, so no second buffer
        // is needed.
        CDIB32BGRIterator::Store(pixel, Platform::Premultiply(pixel[3], pixel[0], pixel[1], pixel[2]));
    }
    return translucent;
}

bool HasPNGExtension(const char* path) {
    // Only the last dot counts: "a.PNG" matches, "a.png.bak" does not.
    const char* extension = std::strrchr(path, '.');
    return extension && strcasecmp(extension, ".png") == 0;
}

/// The width and the height of the header chunk, which must come first after the signature.
std::optional<Core::C2DSize> ReadPNGSize(std::string_view bytes) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
    constexpr std::string_view kHeaderChunk = "IHDR";
    constexpr std::size_t kHeaderChunkName = 12;
    constexpr std::size_t kWidth = 16;
    constexpr std::size_t kHeight = 20;
    // The length is tested first, since the height field ends at byte 24 and is read without
    // further checks.
    if (bytes.size() < kHeight + 4 || !bytes.starts_with(kSignature) ||
        bytes.substr(kHeaderChunkName, kHeaderChunk.size()) != kHeaderChunk)
        return std::nullopt;
    const auto field = [bytes](std::size_t offset) {
        std::uint32_t value = 0;
        // The fields are big-endian: the bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300. The cast keeps
        // bytes from 128 up from being sign-extended over the higher bits.
        for (std::size_t index = 0; index < 4; ++index)
            value = value << 8 | static_cast<unsigned char>(bytes[offset + index]);
        return value;
    };
    // libpng refuses sides beyond 2^31 - 1; larger ones are reported as that.
    constexpr std::uint32_t kLargestFieldSide = INT32_MAX;
    return Core::C2DSize(static_cast<int>(std::min(field(kWidth), kLargestFieldSide)),
                         static_cast<int>(std::min(field(kHeight), kLargestFieldSide)));
}

/// Null when there is no memory for the copy.
CNativeImage* CreateCopyWith32Bits(const CNativeImage& image) {
    const Core::C2DSize size = GetNativeImageSize(&image);
    CDrawContext* context = CreateBitmapContext(size, 32);
    const Platform::SDrawRect whole = ToNative({Core::C2DPoint(), size});
    if (context)
        context->DrawImage(image, whole, whole);
    return CreateImageFromBitmapContext(context);
}

} // namespace

CNativeImage* LoadImageFile(const char* path, bool* hasAlpha) {
    if (!path || !*path)
        return nullptr;
    // A local flag, because the answer is needed below even when the caller passes null.
    bool translucent = false;
    CNativeImage* image = HasPNGExtension(path) ? CreateImageFromBitmapContext(LoadPNGFile(path, &translucent))
                                                : LoadNativeImageFile(path, &translucent);
    // From the platform's decoders any 32-bit image counts as translucent, whatever its pixels
    // hold, and so is not marked.
    if (image && !translucent)
        image->MarkOpaque();
    SetOptionalFlag(hasAlpha, translucent);
    return image;
}

CDrawContext* LoadPNGFile(const char* path, bool* hasAlpha) {
    CDrawContext* context = path ? CPNGReader(path).Decode() : nullptr;
    // The conversion runs as part of this argument, even when the flag is null; without it the
    // context would still hold unpremultiplied bytes in file order.
    SetOptionalFlag(hasAlpha, context && PremultiplyDecoded(context->GetPixels()));
    return context;
}

CNativeImage* LoadNativeImageFile(const char* path, bool* hasAlpha) {
    Platform::TCountedPtr<CNativeImage> image(path ? CNativeImage::CreateFromFile(path, kMaxImagePixels) : nullptr);
    // Null gives 0 bits, hence a false flag. The depth is taken before widening, so a 24-bit file
    // does not report alpha.
    const int bitsPerPixel = GetNativeImageBitsPerPixel(image.get());
    SetOptionalFlag(hasAlpha, bitsPerPixel == 32);
    CNativeImage* widened = bitsPerPixel == 24 ? CreateCopyWith32Bits(*image) : nullptr;
    // After widening, the counted pointer releases the 24-bit original on return. If the copy
    // fails, the original itself is handed out.
    return widened ? widened : image.release();
}

std::optional<Core::C2DSize> ReadImageFileSize(const char* path) {
    if (!path || !*path)
        return std::nullopt;
    const Platform::SFileContent file = Platform::ReadFileContent(path);
    if (!file)
        return std::nullopt;
    // The same test as in LoadImageFile, so a file of another format named ".png" yields no size,
    // just as it yields no image.
    if (HasPNGExtension(path))
        return ReadPNGSize(file.bytes);
    Core::C2DSize size;
    if (!CNativeImage::ReadSize(file.bytes, size.width, size.height))
        return std::nullopt;
    return size;
}

CNativeImage* CreateImageFromBitmapContext(CDrawContext* context) {
    return CreateBitmapContextImage(context, true, nullptr, nullptr);
}

} // namespace Quarx::Graphics
