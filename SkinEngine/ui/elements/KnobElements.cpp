/*
 * Builds the knob, slider and meters that show a parameter with images. Each Begin function
 * creates its widget on the null parameter, reads the images, derives a size from them and passes
 * both to `BuildKnob` or `BuildMeter`. The first connects a parameter for dragging and takes the
 * mouse; the second connects a const one and lets the mouse through. Knob and meter draw film
 * strips, while slider and linear meter share a bar with a thumb.
 */
#include "SkinEngine/ui/elements/ControlAttributes.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "widgets/controls/Knobs.h"
#include "widgets/controls/Meters.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel::GUIWidgets;
using Handler = CSkinUIElementsHandler;

namespace {

// The format and the images must be in place before the fit, which gives the returned size. Unlike
// `ReadBar`, it does not pass the attributes on when it makes that size.
SWidgetSize ReadFilmStrip(Handler& handler, CFilmStripGraphics& graphics, const SkinAttributes& attributes,
                          int stateCount) {
    ReadFilmStripFormat(graphics, attributes);
    ReadStateImages(handler, graphics, attributes, {"image"}, stateCount);
    graphics.FitSizeToImages();
    return {graphics.GetSize()};
}

/// Comes before the axis, since a reversed bar has its two catalogs exchanged.
SWidgetSize ReadBar(Handler& handler, CBarGraphics& graphics, const SkinAttributes& attributes) {
    CMultiBitmapLinearDrawer& bar = graphics.GetBarDrawer();
    Graphics::CMultiImageDrawer& thumb = graphics.GetThumbDrawer();
    // Taken from the thumb's catalog before any image is read and used for all three sets, so the
    // slider and the linear meter need not pass a count.
    const int stateCount = thumb.GetCatalog().GetImageCount();
    bar.SetMarginBefore(GetIntAttribute(attributes, "margin_before", 0));
    bar.SetMarginAfter(GetIntAttribute(attributes, "margin_after", 0));
    ReadStateImages(handler, bar.GetUnlitImages(), attributes, {"image"}, stateCount);
    // The lit images go by the same base name as the unlit ones, with "_selected" added.
    ReadStateImages(handler, bar.GetLitImages(), attributes, {"image", "_selected"}, stateCount);
    ReadStateImages(handler, thumb.GetCatalog(), attributes, {"thumb_image"}, stateCount);
    bar.FitSizeToImages();
    thumb.FitSizeToImages();

    // Needs both drawers fitted first, as it starts from their total. The result goes back into
    // the graphics so that drawing and layout agree on one size.
    const SWidgetSize size = ReadFixedWidgetSize(attributes, graphics.GetTotalSize());
    graphics.SetSize(size.size);
    return size;
}

Core::C2DPoint ReadCenter(const SkinAttributes& attributes, const char* xName, const char* yName) {
    // Each coordinate falls back by itself, so a skin can place one and leave the other at the
    // middle.
    return {GetIntAttribute(attributes, xName, kImageMiddle), GetIntAttribute(attributes, yName, kImageMiddle)};
}

template <class Knob>
bool BuildKnob(Handler& handler, std::unique_ptr<Knob> knob, const SkinAttributes& attributes,
               const SWidgetSize& size) {
    handler.ConnectParam(knob->GetControl(), attributes);
    ReadDragAttributes(*knob, attributes);
    bool read = ReadParamControlAttributes(handler, knob->GetControl(), attributes);
    read &= ExposePushedState(handler, knob->GetPushableState(), attributes);
    // Comes last among the uses of `knob`, which is null once it has been moved from.
    return handler.BuildLightWidget(std::move(knob), attributes, EMouse::kSensitive, size) && read;
}

template <class Meter>
bool BuildMeter(Handler& handler, std::unique_ptr<Meter> meter, const SkinAttributes& attributes,
                const SWidgetSize& size) {
    handler.ConnectConstParam(meter->GetViewer(), attributes);
    const bool read = ReadParamViewerAttributes(handler, meter->GetViewer(), attributes);
    return handler.BuildLightWidget(std::move(meter), attributes, EMouse::kPassesThrough, size) && read;
}

bool BeginKnob(Handler& handler, const SkinAttributes& attributes) {
    auto knob = std::make_unique<CGUIImageParamKnob>(&handler.GetModel().GetNullParam());
    knob->SetHorizontal(IsHorizontal(attributes));
    const SWidgetSize size = ReadFilmStrip(handler, knob->GetGraphics(), attributes, PushableWidget::kStateCount);
    return BuildKnob(handler, std::move(knob), attributes, size);
}

bool BeginSlider(Handler& handler, const SkinAttributes& attributes) {
    auto slider = std::make_unique<CSkinLinearParamSlider>(&handler.GetModel().GetNullParam());
    slider->GetControl().SetStepsCount(GetIntAttribute(attributes, "positions_count", kNotGiven));
    // Direction and centres go in before `ReadBar`, which asks the graphics for their total size.
    slider->SetHorizontal(IsHorizontal(attributes));
    slider->GetGraphics().SetBarCenter(ReadCenter(attributes, "h_center", "v_center"));
    slider->GetGraphics().SetThumbCenter(ReadCenter(attributes, "thumb_h_center", "thumb_v_center"));
    const SWidgetSize size = ReadBar(handler, slider->GetGraphics(), attributes);
    return BuildKnob(handler, std::move(slider), attributes, size);
}

bool BeginMeter(Handler& handler, const SkinAttributes& attributes) {
    auto meter = std::make_unique<CGUIImageParamMeter>(&handler.GetModel().GetNullParam());
    // A meter cannot be pushed, so its images follow the states of an inactive widget, where the
    // knob uses those of a pushable one.
    const SWidgetSize size = ReadFilmStrip(handler, meter->GetGraphics(), attributes, InactiveWidget::kStateCount);
    return BuildMeter(handler, std::move(meter), attributes, size);
}

bool BeginLinearMeter(Handler& handler, const SkinAttributes& attributes) {
    auto meter = std::make_unique<CGUIImageParamLinearMeter>(&handler.GetModel().GetNullParam());
    meter->GetGraphics().GetBarDrawer().SetHorizontal(IsHorizontal(attributes));
    const SWidgetSize size = ReadBar(handler, meter->GetGraphics(), attributes);
    return BuildMeter(handler, std::move(meter), attributes, size);
}

// The meters name their parameter by `param_id` just as the controls do, although they connect it
// as const.
constexpr SUIElement kElements[] = {
    {"IMAGE_PARAM_KNOB", BeginKnob, "param_id"},
    {"IMAGE_PARAM_SLIDER", BeginSlider, "param_id"},
    {"IMAGE_PARAM_METER", BeginMeter, "param_id"},
    {"IMAGE_PARAM_LINEAR_METER", BeginLinearMeter, "param_id"},
};

} // namespace

UIElements GetKnobElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
