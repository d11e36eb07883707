/*
 * Builds a box from a grid of three by three images, stored row by row. `SetSize` works out the
 * place and size of each part from the image sizes, and drawing and hit testing then use those
 * stored places. Images set later therefore need another `SetSize`.
 */
#include "widgets/looks/ImageGroupBoxGraphics.h"

#include "graphics/Simple2DRegion.h"
#include "widgets/looks/ImagePlacement.h"

#include <algorithm>

namespace Quarx::DataModel::GUIWidgets {

namespace {

constexpr int kPartsPerSide = 3;

struct SSpan {
    int start;
    int length;
};

/// Where the first, the middle or the last of three parts lies along a side of the box.
SSpan PlaceOnSide(int place, int side, int firstLength, int lastLength) {
    // The last part is anchored to the far end and the middle gets what is left. A side of 100
    // with ends of 10 and 20 gives 0 to 10, 10 to 80 and 80 to 100. On a side of 25 the middle has
    // length 0 and the last part starts at 5, over the first.
    const SSpan spans[kPartsPerSide] = {
        {0, firstLength}, {firstLength, std::max(side - firstLength - lastLength, 0)}, {side - lastLength, lastLength}};
    return spans[place];
}

} // namespace

void CImageGroupBoxGraphics::SetImage(int index, const Graphics::ISharedImage& image,
                                      const Graphics::ISharedBitmap* mask) {
    if (index < 0 || index >= kPartCount)
        return;
    m_parts[index].image.SetImage(image, mask);
    Invalidate();
}

void CImageGroupBoxGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image,
                                           const Graphics::ISharedBitmap* mask, uint8_t opacity) {
    if (index < 0 || index >= kPartCount)
        return;
    m_parts[index].image.SetAlphaImage(image, mask, opacity);
    Invalidate();
}

void CImageGroupBoxGraphics::SetDrawMode(int mode) {
    // The corners are left out because `SetSize` gives them exactly their image's size, so they
    // have nothing to fill.
    for (const EPart part : {kTop, kLeft, kCenter, kRight, kBottom})
        m_parts[part].image.SetDrawMode(mode);
    SetAndInvalidate(m_drawMode, mode);
}

void CImageGroupBoxGraphics::SetSize(const Core::C2DSize& size) {
    C2DGraphicsBase::SetSize(size);
    const auto sizeOf = [this](int row, int column) {
        return m_parts[row * kPartsPerSide + column].image.GetImageSize();
    };
    constexpr int kLast = kPartsPerSide - 1;
    for (int index = 0; index < kPartCount; ++index) {
        const int row = index / kPartsPerSide;
        const int column = index % kPartsPerSide;
        // Widths come from the two ends of the same row and heights from the two ends of the same
        // column, so corners may differ in size. An end without an image counts as 0, and the
        // middle then reaches to the edge: a centre alone fills the box.
        const SSpan across = PlaceOnSide(column, GetSize().width, sizeOf(row, 0).width, sizeOf(row, kLast).width);
        const SSpan down = PlaceOnSide(row, GetSize().height, sizeOf(0, column).height, sizeOf(kLast, column).height);
        m_parts[index].position = {across.start, down.start};
        m_parts[index].image.SetSize({across.length, down.length});
    }
}

void CImageGroupBoxGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
    const Graphics::CSimple2DRegion box(GetBox());
    for (auto& [image, position] : m_parts) {
        // Without a region the whole box is drawn. The area is in the box's coordinates and is
        // moved into the part's below: for a part at x 80, an area from x 85 starts at 5.
        const Core::C2DRectangle area = (region ? *region : box).GetIntersectionBounds({position, image.GetSize()});
        if (area.IsEmpty())
            continue;
        const Graphics::CSimple2DRegion partRegion(area + -Core::C2DVector(position));
        DrawAt(position, image, surface, &partRegion);
    }
}

bool CImageGroupBoxGraphics::HitTest(const Core::C2DPoint& point) const {
    return std::ranges::any_of(m_parts, [&](const SPart& part) { return HitTestAt(part.position, part.image, point); });
}

bool CImageGroupBoxGraphics::IsTransparent() const {
    const auto hasImage = [](const SPart& part) { return part.image.GetImageSize() != Core::C2DSize(); };
    // With a single image only the centre is asked, since the check below would also ask the eight
    // parts that have no image. From two images on, all nine parts count.
    if (std::ranges::count_if(m_parts, hasImage) == 1)
        return m_parts[kCenter].image.IsTransparent();
    return std::ranges::any_of(m_parts, [](const SPart& part) { return part.image.IsTransparent(); });
}

} // namespace Quarx::DataModel::GUIWidgets
