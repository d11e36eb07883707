/*
 * Builds mouse pads that drive up to six parameters at once, one for each axis. A begin function
 * creates its pad on the model's null parameter, lists the axes as pairs of attribute prefix and
 * control, and lets BindAxes connect those that name a parameter. BuildPad comes last, because it
 * takes the pad over and the axis lists only refer to controls inside it. Read failures are
 * gathered along the way, so a pad with a bad attribute is still built and reported as false at
 * the end.
 */
#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/ui/elements/ControlAttributes.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "widgets/controls/Pads.h"
#include "widgets/graphs/GUIXYZoomSelector.h"

#include <array>

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel::GUIWidgets;
using Handler = CSkinUIElementsHandler;

namespace {

// One axis of a pad. It refers to a control that the pad holds, so it must not outlive the pad.
struct SAxis {
    // Put before an attribute name to get the one for this axis: "x_" and "param_id" give
    // "x_param_id".
    const char* prefix;
    DataModel::Controls::CParamControl& control;
};

using Axes = std::span<const SAxis>;

// The array is a temporary at its callers. It lasts through the call or the loop that uses it, but
// a span of it must not be stored.
std::array<SAxis, 3> GetAxes(CXYZPad& pad) {
    return {{{"x_", pad.GetXControl()}, {"y_", pad.GetYControl()}, {"z_", pad.GetZControl()}}};
}

bool IsBound(const SkinAttributes& attributes, const char* prefix) {
    return attributes.GetValue(ConcatenateTexts(prefix, "param_id")) != nullptr;
}

/// An axis that names no parameter stays on the placeholder.
bool BindAxes(Handler& handler, Axes axes, const SkinAttributes& attributes) {
    bool read = true;
    for (const SAxis& axis : axes) {
        if (IsBound(attributes, axis.prefix))
            handler.ConnectParam(axis.control, attributes, axis.prefix);
        // Runs for unbound axes too, and &= lets the remaining axes be handled after one has
        // failed.
        read &= ReadParamControlAttributes(handler, axis.control, attributes, axis.prefix);
    }
    return read;
}

void WarnIfUnbound(Handler& handler, Axes axes, const SkinAttributes& attributes, const char* axisNames) {
    // One bound axis is enough to keep this quiet: with only y_param_id given there is no warning.
    // The pad is built either way.
    if (std::ranges::none_of(axes, [&](const SAxis& axis) { return IsBound(attributes, axis.prefix); })) {
        handler.Report().Warning(Core::CCharString(handler.GetParser().GetCurrentElementName()) +
                                 ", not connected to any parameter (" + axisNames + ")");
    }
}

bool BindXYZPad(Handler& handler, CXYZPad& pad, const SkinAttributes& attributes) {
    pad.GetUserMouseTarget().SetResetModifierKey(ReadResetModifierKey(attributes));
    WarnIfUnbound(handler, GetAxes(pad), attributes, "x, y or z");
    return BindAxes(handler, GetAxes(pad), attributes);
}

bool BuildPad(Handler& handler, std::unique_ptr<GUI::ILightWidget> pad, const SkinAttributes& attributes) {
    return handler.BuildLightWidget(std::move(pad), attributes, EMouse::kSensitive, ReadWidgetSize(attributes));
}

bool BeginXYPad(Handler& handler, const SkinAttributes& attributes) {
    DataModel::ICaptureParam* none = &handler.GetModel().GetNullParam();
    auto pad = std::make_unique<CGUIParamMouseCoordinates>(none, none);
    const SAxis axes[] = {{"x_", pad->GetXControl()}, {"y_", pad->GetYControl()}};
    WarnIfUnbound(handler, axes, attributes, "x or y");
    const bool read = BindAxes(handler, axes, attributes);
    return BuildPad(handler, std::move(pad), attributes) && read;
}

bool BeginScratchPad(Handler& handler, const SkinAttributes& attributes) {
    DataModel::ICaptureParam* none = &handler.GetModel().GetNullParam();
    auto pad = std::make_unique<CParamScratchPad>(none, none, none);
    // Z and fine editing are switched on only when z_param_id is given; a pad with just x and y
    // works in two dimensions.
    pad->SetFineEditEnabled(IsBound(attributes, "z_"));
    pad->SetZEnabled(IsBound(attributes, "z_"));
    // Without the attribute the pad keeps its own range. The setter runs before publishing, so
    // that the property description starts from the value in force. The lambda uses pad by
    // reference and must not be called once BuildPad has taken it.
    const auto readPixelRange = [&](const char* name, int (CXYZPad::*get)() const, void (CXYZPad::*set)(int)) {
        if (const std::optional<int> range = ReadOptionalInt(attributes, name))
            std::invoke(set, *pad, *range);
        return handler.GetModelFactory().PublishProperty(
            attributes, name, IntegerProperty(0, kMaxInteger, std::invoke(get, *pad)), pad.get(), get, set);
    };
    bool read = BindXYZPad(handler, *pad, attributes);
    read &= readPixelRange("x_pixel_range", &CXYZPad::GetXPixelRange, &CXYZPad::SetXPixelRange);
    read &= readPixelRange("y_pixel_range", &CXYZPad::GetYPixelRange, &CXYZPad::SetYPixelRange);
    read &= readPixelRange("z_pixel_range", &CXYZPad::GetZPixelRange, &CXYZPad::SetZPixelRange);
    return BuildPad(handler, std::move(pad), attributes) && read;
}

bool BeginJoystick(Handler& handler, const SkinAttributes& attributes) {
    DataModel::ICaptureParam* none = &handler.GetModel().GetNullParam();
    auto joystick = std::make_unique<CGUIImageParamJoystick>(none, none, none);
    BindXYZPad(handler, *joystick, attributes);
    bool read = true;
    // A bound axis takes its enabled state from the attributes, an unbound one is disabled. With
    // only x_param_id and y_param_id given, the z control is disabled here and Z on the joystick
    // just below.
    for (const SAxis& axis : GetAxes(*joystick)) {
        if (IsBound(attributes, axis.prefix))
            read &= handler.GetModelFactory().ReadEnabledAttribute(axis.control, attributes, axis.prefix);
        else
            axis.control.Enable(false);
    }
    if (!IsBound(attributes, "z_"))
        joystick->SetZEnabled(false);

    CImageJoystickGraphics& graphics = joystick->GetGraphics();
    ReadStateImages(handler, graphics, attributes, {"thumb_image"});
    graphics.SetHMargin(GetIntAttribute(attributes, "h_margin", 0));
    graphics.SetVMargin(GetIntAttribute(attributes, "v_margin", 0));
    read &= ExposePushedState(handler, joystick->GetPushableState(), attributes);
    return BuildPad(handler, std::move(joystick), attributes) && read;
}

bool BeginZoomPad(Handler& handler, const SkinAttributes& attributes) {
    constexpr Graphics::CRGBColor kWhite{255, 255, 255};
    DataModel::ICaptureParam* none = &handler.GetModel().GetNullParam();
    auto pad = std::make_unique<CGUIXYZoomSelector>(none, none, none, none, none, none);
    pad->GetGraphics().SetColor(GetColorAttribute(attributes, "color", kWhite));
    pad->GetMouseControl().SetResetModifierKey(ReadResetModifierKey(attributes));
    // Prefixes may begin alike, because the whole attribute name is looked up: "x_" finds
    // x_param_id and "x_zoom_" finds x_zoom_param_id.
    const SAxis axes[] = {{"x_", pad->GetXControl()},
                          {"y_", pad->GetYControl()},
                          {"x_zoom_", pad->GetXZoomControl()},
                          {"y_zoom_", pad->GetYZoomControl()},
                          {"x_offset_", pad->GetXOffsetControl()},
                          {"y_offset_", pad->GetYOffsetControl()}};
    const bool read = BindAxes(handler, axes, attributes);
    return BuildPad(handler, std::move(pad), attributes) && read;
}

constexpr const char* kXYZReferences = "x_param_id;y_param_id;z_param_id";

constexpr SUIElement kElements[] = {
    {"XY_PARAM_PAD", BeginXYPad, kXYZReferences},
    {"XYZ_PARAM_SCRATCH_PAD", BeginScratchPad, kXYZReferences},
    {"XYZ_IMAGE_PARAM_JOYSTICK", BeginJoystick, kXYZReferences},
    {"XY_ZOOM_SELECT_PAD", BeginZoomPad,
     "x_param_id;y_param_id;x_zoom_param_id;y_zoom_param_id;x_offset_param_id;y_offset_param_id"},
};

} // namespace

UIElements GetPadElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
