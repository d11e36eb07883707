/*
 * Builds the picture elements: an empty widget, a single image and a frame made of image parts.
 * Each begin function fills its widget's graphics first and then gives the widget to the handler
 * with a size, letting the mouse pass through.
 */
#include "SkinEngine/ui/elements/UIElement.h"
#include "graphics/drawers/2DEmptyGraphics.h"
#include "gui/light/BitmapLightWidget.h"
#include "gui/light/GraphicsLightWidget.h"
#include "widgets/controls/GUIImageGroupBox.h"

namespace Quarx::AppEngine {

using namespace GUI::LightWidgets;

namespace {

bool BeginWidget(CSkinUIElementsHandler& handler, const SkinAttributes& attributes) {
    auto widget = std::make_unique<CGraphicsLightWidget>(
        new Graphics::C2DEmptyGraphics(IsTrue(attributes, "mouse_sensitive")), true);
    return handler.BuildLightWidget(std::move(widget), attributes, EMouse::kPassesThrough, ReadWidgetSize(attributes));
}

bool BeginImage(CSkinUIElementsHandler& handler, const SkinAttributes& attributes) {
    auto widget = std::make_unique<CBitmapLightWidget>();
    Graphics::CImageGraphics& graphics = widget->GetGraphics();
    handler.LoadImageWithMasks(attributes, {"image"}).AddTo(graphics);
    graphics.SetDrawMode(ReadImageDrawMode(attributes));
    // The image must be loaded by now, since its size stands in for a missing width or height.
    // Only a repeated image is sized by ReadWidgetSize; otherwise the size is read as a fixed one.
    const SWidgetSize size = IsTrue(attributes, "repeat") ? ReadWidgetSize(attributes, graphics.GetImageSize())
                                                          : ReadFixedWidgetSize(attributes, graphics.GetImageSize());
    return handler.BuildLightWidget(std::move(widget), attributes, EMouse::kPassesThrough, size);
}

bool BeginGroupBox(CSkinUIElementsHandler& handler, const SkinAttributes& attributes) {
    using Frame = DataModel::GUIWidgets::CImageGroupBoxGraphics;
    // Indexed by part number, so the order must match the parts of Frame: part 0 is the top left
    // corner and part 4 the centre. A missing entry would leave a null suffix.
    constexpr const char* kSuffixes[Frame::kPartCount] = {
        "_top_left", "_top", "_top_right", "_left", "_center", "_right", "_bottom_left", "_bottom", "_bottom_right"};
    auto box = std::make_unique<DataModel::GUIWidgets::CGUIImageGroupBox>();
    for (int part = 0; part < Frame::kPartCount; ++part)
        handler.LoadImageWithMasks(attributes, {"image", kSuffixes[part]}).AddTo(box->GetGraphics(), part);
    if (IsTrue(attributes, "stretch"))
        box->GetGraphics().SetDrawMode(Graphics::kImageStretched);
    return handler.BuildLightWidget(std::move(box), attributes, EMouse::kPassesThrough, ReadWidgetSize(attributes));
}

constexpr SUIElement kElements[] = {
    {"WIDGET", BeginWidget},
    {"IMAGE", BeginImage},
    {"IMAGE_GROUP_BOX", BeginGroupBox},
};

} // namespace

UIElements GetPictureElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
