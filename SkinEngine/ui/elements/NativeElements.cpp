/*
 * Builds native edit boxes and tooltips from skin elements, through the table that
 * GetNativeElements returns. A begin function creates its widget, on a null string or parameter of
 * the model where it shows one, connects it to what the attributes name, and hands it by
 * unique_ptr to a shared build step. Edit boxes are then placed with a size, while tooltips are
 * attached to the enclosing widget. Whatever needs the widget has to come before that hand-over,
 * since the local pointer is empty afterwards.
 */
#include "SkinEngine/ui/elements/UIElement.h"
#include "graphics/fonts/FontManager.h"
#include "gui/controls/Tooltip.h"
#include "widgets/native/GUISysParamWidgets.h"
#include "widgets/native/GUISysStringWidgets.h"

namespace Quarx::AppEngine {

using namespace Containers;
using namespace DataModel::GUIWidgets;
using namespace GUI::Widgets;
using Handler = CSkinUIElementsHandler;

namespace {

constexpr Core::C2DSize kDefaultEditBoxSize{100, 20};

// Only a value with a '#' in it counts as a colour. "red" gives nullopt, which lets the caller
// leave the widget's colour as it is.
std::optional<Graphics::CRGBColor> ReadOptionalColor(const SkinAttributes& attributes, const char* name) {
    if (Core::FindCharInText(attributes.GetValue(name), '#') < 0)
        return std::nullopt;
    return GetColorAttribute(attributes, name, {});
}

void ReadTextEditBoxAttributes(Handler& handler, CTextEditBoxBase& box, const SkinAttributes& attributes) {
    box.SetTextColor(handler.GetState().textColor);
    // background_color fills both the box and its edit area, so background_edit_color has to be
    // applied second. With #000000 and #FFFFFF the box is black and its edit area white.
    if (const auto color = ReadOptionalColor(attributes, "background_color")) {
        box.SetBackgroundColor(*color);
        box.SetEditBackgroundColor(*color);
    }
    if (const auto color = ReadOptionalColor(attributes, "background_edit_color"))
        box.SetEditBackgroundColor(*color);
    box.SetBordered(!IsFalse(attributes, "show_edges"));
    box.SetFont(handler.GetState().font);
    box.SetChangeOnType(IsTrue(attributes, "change_on_type"));
}

bool BuildEditBox(Handler& handler, std::unique_ptr<CTextEditBoxBase> box, const SkinAttributes& attributes) {
    ReadTextEditBoxAttributes(handler, *box, attributes);
    handler.GetSkinUI().AddCaptureSource(*box->GetTextSource());
    const bool read = handler.ReadNativeWidgetAttributes(*box, attributes);
    // Placement is the left operand of &&, so a box whose attributes failed to read is still
    // placed and only the result turns false.
    return handler.PlaceNativeWidget(std::move(box), attributes,
                                     ReadFixedWidgetSize(attributes, kDefaultEditBoxSize)) &&
           read;
}

bool BeginTextEditBox(Handler& handler, const SkinAttributes& attributes) {
    auto box = std::make_unique<CGUISysStringEditBox>(&handler.GetModel().GetNullString());
    handler.ConnectString(box->GetControl(), attributes);
    return BuildEditBox(handler, std::move(box), attributes);
}

bool BeginParamEditBox(Handler& handler, const SkinAttributes& attributes) {
    auto box = std::make_unique<CGUISysParamTextEditBox>(&handler.GetModel().GetNullParam());
    handler.ConnectParam(box->GetControl(), attributes);
    // The converter belongs to the box, so its format is read before BuildEditBox takes the box
    // away. The result is kept and joined in last, so that a bad format does not stop the build.
    const bool read = handler.GetModelFactory().ReadValueFormat(box->GetControl().GetConverter(), attributes);
    return BuildEditBox(handler, std::move(box), attributes) && read;
}

/// A tooltip inherits nothing from the text style around it. False when its font was cut to its bound.
bool ReadTooltipAttributes(CTooltipBase& tooltip, const SkinAttributes& attributes) {
    tooltip.SetBackgroundColor(GetColorAttribute(attributes, "background_color", tooltip.GetBackgroundColor()));
    tooltip.SetTextColor(GetColorAttribute(attributes, "text_color", tooltip.GetTextColor()));
    tooltip.SetDelay(GetIntAttribute(attributes, "delay_ms", kNotGiven));
    tooltip.SetShowTime(GetIntAttribute(attributes, "show_time_ms", kNotGiven));
    tooltip.SetShowOnClick(!IsFalse(attributes, "show_on_click"));
    // The font starts from the default description, not from the handler's state as in the edit
    // boxes.
    Graphics::CSharedFont font(Graphics::GetFontManager(), Graphics::GetDefaultFontDescription());
    const bool whole = ReadFontAttributes(font, attributes);
    tooltip.SetFont(font);
    return whole;
}

void BuildTooltip(Handler& handler, std::unique_ptr<CTooltipBase> tooltip, const SkinAttributes& attributes) {
    // A cut font costs a warning only; the tooltip is built all the same.
    if (!ReadTooltipAttributes(*tooltip, attributes))
        handler.Report().Warning(GetTooManyFontFamiliesText());
    handler.AttachToEnclosingWidget(*tooltip);
    handler.GetSkinUI().AddWidget(std::move(tooltip));
}

bool IsBalloon(const SkinAttributes& attributes) {
    return IsAttributeEqual(attributes, "tip_style", "balloon");
}

bool BeginTooltip(Handler& handler, const SkinAttributes& attributes) {
    // string_id wins over text: when both are given, text is not read.
    if (attributes.GetValue("string_id")) {
        auto tooltip =
            std::make_unique<CGUISysStringTooltip>(&handler.GetModel().GetNullString(), IsBalloon(attributes));
        handler.ConnectConstString(tooltip->GetViewer(), attributes);
        BuildTooltip(handler, std::move(tooltip), attributes);
    } else {
        auto tooltip = std::make_unique<CTooltip>(IsBalloon(attributes));
        tooltip->SetText(DataModel::TextOrEmpty(attributes.GetValue("text")));
        BuildTooltip(handler, std::move(tooltip), attributes);
    }
    return true;
}

bool BeginParamTooltip(Handler& handler, const SkinAttributes& attributes) {
    auto tooltip = std::make_unique<CGUISysParamTooltip>(&handler.GetModel().GetNullParam(), IsBalloon(attributes));
    handler.ConnectConstParam(tooltip->GetViewer(), attributes);
    const bool read = handler.GetModelFactory().ReadValueFormat(tooltip->GetViewer().GetConverter(), attributes);
    BuildTooltip(handler, std::move(tooltip), attributes);
    return read;
}

constexpr SUIElement kElements[] = {
    {"TEXT_EDIT_BOX", BeginTextEditBox, "string_id"},
    {"PARAM_TEXT_EDIT_BOX", BeginParamEditBox, "param_id"},
    {"TOOLTIP", BeginTooltip, "string_id", ETextStyle::kInherited},
    {"PARAM_TOOLTIP", BeginParamTooltip, "param_id", ETextStyle::kInherited},
};

} // namespace

UIElements GetNativeElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
