#pragma once

#include "graphics/bitmaps/Bitmap.h"
#include "graphics/images/Image.h"

#include <memory>

namespace Quarx::AppEngine {

/// An image of a skin, with the mask that says where it answers to the mouse. Either may be null.
struct SSkinImage {
    std::unique_ptr<Graphics::ISharedImage> image;
    std::unique_ptr<Graphics::ISharedBitmap> mouseMask;
    bool transparent = false;

    explicit operator bool() const { return image != nullptr; }

    /// Hands it to a drawing, or to a slot of a catalog. Without an image nothing happens.
    template <class Target, class... Slot>
    void AddTo(Target& target, Slot... slot) const {
        constexpr uint8_t kOpaque = 255;
        if (image && transparent)
            target.SetAlphaImage(slot..., *image, mouseMask.get(), kOpaque);
        else if (image)
            target.SetImage(slot..., *image, mouseMask.get());
    }
};

} // namespace Quarx::AppEngine
