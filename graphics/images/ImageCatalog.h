#pragma once

#include "graphics/images/ImageElement.h"

#include <vector>

namespace Quarx::Graphics {

/// The intensity of a mask above which an image answers to the mouse.
inline constexpr float kImageHitThreshold = 0.2f;

/// [main] The numbered images of one drawing object. An index out of range counts as an empty slot, which takes no
/// image, draws nothing, is never hit, is transparent and has the size (0, 0).
class CImageCatalog {
public:
    explicit CImageCatalog(int count = 0);
    virtual ~CImageCatalog() = default;

    /// New slots are empty.
    void SetImageCount(int count);
    int GetImageCount() const { return static_cast<int>(m_slots.size()); }

    /// The catalog keeps handles of its own. The mask may be null.
    void SetImage(int index, const ISharedImage& image, const ISharedBitmap* mask);
    void SetAlphaImage(int index, const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity);

    void Draw(int index, IDrawSurface& surface, const Core::C2DPoint& position) const;
    void DrawPart(int index, IDrawSurface& surface, const Core::C2DRectangle& part,
                  const Core::C2DPoint& position) const;

    /// Cross-fades between the two images around a fractional index.
    void DrawBlended(float position, IDrawSurface& surface, const Core::C2DPoint& point) const;
    void DrawPartBlended(float position, IDrawSurface& surface, const Core::C2DRectangle& part,
                         const Core::C2DPoint& point) const;

    /// Tests the image as it lies with its top left corner at the origin; see `CImageElement::HitTest`.
    bool HitTest(int index, const Core::C2DPoint& point, float threshold = kImageHitThreshold,
                 const Core::C2DPoint& origin = {}) const;

    bool IsTransparent(int index) const;
    /// Whether the image is opaque and holds the whole part, so that a drawing of that part paints every pixel.
    bool Hides(int index, const Core::C2DRectangle& part) const;
    Core::C2DSize GetImageSize(int index) const;

    /// The largest width and the largest height over all slots.
    Core::C2DSize GetMaxImageSize() const;

    /// Stays the catalog's. Null for an empty slot.
    ISharedImage* GetImage(int index) const;

    /// Whether both slots hold handles on one native image.
    bool IsSameImage(int first, int second) const;

private:
    bool HasSlot(int index) const { return index >= 0 && index < GetImageCount(); }
    const CImageElement* GetElement(int index) const { return HasSlot(index) ? m_slots[index].get() : nullptr; }

    std::vector<std::unique_ptr<CImageElement>> m_slots;
};

/// A catalog that its owner sizes after construction.
class CDynamicImageCatalog : public CImageCatalog {
public:
    using CImageCatalog::CImageCatalog;
};

} // namespace Quarx::Graphics
