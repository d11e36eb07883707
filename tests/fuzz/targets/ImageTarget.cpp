#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "graphics/images/ImageLoading.h"
#include "platform/graphics/NativeImage.h"
#include "tests/fuzz/targets/ScratchFile.h"

namespace Quarx::Fuzzing {

void FuzzImage(std::span<const uint8_t> input) {
    static const CScratchFile pngFile("image.png");
    static const CScratchFile otherFile("image.bmp");
    if (input.empty())
        return;
    // The first byte only chooses the reader, by the file's extension, so that inputs of either kind stay whole files.
    const CScratchFile& file = input.front() % 2 == 0 ? pngFile : otherFile;
    file.Write(input.subspan(1));
    bool hasAlpha = false;
    const Platform::TCountedPtr<Platform::CNativeImage> image(Graphics::LoadImageFile(file.GetPath(), &hasAlpha));
}

} // namespace Quarx::Fuzzing
