#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "graphics/images/Image.h"
#include "graphics/images/ImageLoading.h"
#include "platform/graphics/NativeImage.h"
#include "tests/fuzz/targets/ScratchFile.h"

#include <cstdlib>

namespace Quarx::Fuzzing {

void FuzzImage(std::span<const uint8_t> input) {
    static const CScratchFile pngFile("image.png");
    static const CScratchFile otherFile("image.bmp");
    if (input.empty())
        return;
    // The first byte only chooses the reader, by the file's extension, so that inputs of either kind stay whole files.
    const CScratchFile& file = input.front() % 2 == 0 ? pngFile : otherFile;
    file.Write(input.subspan(1));
    // The skin's road: the header first, and only a picture within the bound is decoded.
    const std::optional<Core::C2DSize> size = Graphics::ReadImageFileSize(file.GetPath());
    if (size && int64_t{size->width} * size->height > Graphics::kMaxImagePixels)
        return;
    bool hasAlpha = false;
    const Platform::TCountedPtr<Platform::CNativeImage> image(Graphics::LoadImageFile(file.GetPath(), &hasAlpha));
    const Core::C2DSize decoded = Graphics::GetNativeImageSize(image.get());
    if (int64_t{decoded.width} * decoded.height > Graphics::kMaxImagePixels)
        std::abort(); // a picture past the bound was decoded
}

} // namespace Quarx::Fuzzing
