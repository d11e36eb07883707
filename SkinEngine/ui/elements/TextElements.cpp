/*
 * Builds the widgets for a skin's text elements and loads its fonts. The table at the end maps
 * each element name to a start function. The text ones create a widget, connect it to the model or
 * give it a fixed text, read its look from the attributes and the handler's state, and pass
 * ownership to BuildLightWidget. Connecting and measuring need the widget, so both come before
 * that move.
 */
#include "SkinEngine/parser/SkinParser.h"
#include "SkinEngine/ui/elements/ControlAttributes.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "graphics/fonts/FontManager.h"
#include "gui/light/TextLightWidget.h"
#include "widgets/controls/Knobs.h"
#include "widgets/controls/TextWidgets.h"

namespace Quarx::AppEngine {

using namespace DataModel::GUIWidgets;
using namespace Graphics;
using Handler = CSkinUIElementsHandler;

namespace {

constexpr bool kTransparent = true;

/// A side that is not given follows the text, and the cell then follows the widget: a bound text is that of the
/// placeholder until the skin is linked, and may change at any time after.
SWidgetSize ReadTextDrawerAttributes(Handler& handler, CTextDrawer& drawer, const SkinAttributes& attributes) {
    // Read without a text size first, only to learn which sides the skin leaves out.
    const SWidgetSize given = ReadWidgetSize(attributes);
    CTextFormat format{.flags = 0,
                       .verticalAlignment = ReadVAlign(attributes, "text_v_align"),
                       .horizontalAlignment = ReadHAlign(attributes, "text_h_align")};
    if (!IsTrue(attributes, "multiline"))
        format.flags |= CTextFormat::kSingleLine;
    // Wrapping needs a fixed width to break at; a width that follows the text offers none.
    if (IsTrue(attributes, "word_break") && !given.autoWidth)
        format.flags |= CTextFormat::kWordBreak;

    // Font, fit mode and format are set before ComputeTextSize below, as the measured size depends
    // on how the text is drawn.
    drawer.SetFont(handler.GetState().font);
    drawer.SetTextColor(handler.GetState().textColor);
    drawer.SetFitMode(ReadKeyword(
        attributes, "fit_text",
        {{"truncate", kTextFitTruncate}, {"ellipsis", kTextFitEllipsis}, {"abbreviate", kTextFitAbbreviate}},
        drawer.GetFitMode()));
    drawer.SetTextFormat(format);
    drawer.SetAutoSize(given.autoWidth, given.autoHeight);
    // The second read takes the measured text for the missing sides. With width 80 and no height,
    // the text is measured at 80, the height comes from the text, and followsWidget is true.
    return {.size = ReadWidgetSize(attributes, drawer.ComputeTextSize(given.size.width)).size,
            .followsWidget = given.autoWidth || given.autoHeight};
}

template <class Widget>
bool BuildText(Handler& handler, std::unique_ptr<Widget> widget, const SkinAttributes& attributes,
               EMouse mouse = EMouse::kPassesThrough) {
    // A statement of its own: inside the call below, the widget could already have been moved from
    // when its drawer is needed.
    const SWidgetSize size = ReadTextDrawerAttributes(handler, widget->GetGraphics(), attributes);
    return handler.BuildLightWidget(std::move(widget), attributes, mouse, size);
}

bool BindParamText(Handler& handler, DataModel::Controls::CParamTextViewer& viewer, const SkinAttributes& attributes) {
    handler.ConnectConstParam(viewer, attributes);
    return handler.GetModelFactory().ReadValueFormat(viewer.GetConverter(), attributes);
}

bool BeginLoadFont(Handler& handler, const SkinAttributes& attributes) {
    const CSkinFiles::Path path = handler.GetParser().GetSkinFileAttribute(attributes, "file");
    if (!path)
        return handler.Report().Error("Cannot load font. \"file\" attribute missing.");
    // Noted before loading, so the path is registered even if the font then fails to load.
    handler.GetSkinUI().AddFontFile(*path);
    // The error text is put together only when loading fails.
    return CFontManager::AddFontFile(*path) || handler.Report().Error(ConcatenateTexts("Could not load font ", *path));
}

bool BeginText(Handler& handler, const SkinAttributes& attributes) {
    // Looks at the first character, so a missing and an empty "string_id" both lead to the fixed
    // label below. A bound text ignores "value".
    if (*DataModel::TextOrEmpty(attributes.GetValue("string_id"))) {
        auto viewer = std::make_unique<CGUIStringViewer>(&handler.GetModel().GetNullString(), kTransparent);
        handler.ConnectConstString(viewer->GetViewer(), attributes);
        return BuildText(handler, std::move(viewer), attributes);
    }
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(kTransparent);
    label->GetText().SetValue(DataModel::TextOrEmpty(attributes.GetValue("value")));
    return BuildText(handler, std::move(label), attributes);
}

bool BeginTextField(Handler& handler, const SkinAttributes& attributes) {
    auto field = std::make_unique<CGUIStringEditableViewer>(&handler.GetModel().GetNullString(), kTransparent);
    handler.ConnectString(field->GetControl(), attributes);
    // Moving the unique_ptr later does not move the field itself, so a reference to its control
    // stays valid.
    handler.GetSkinUI().AddCaptureSource(field->GetControl());
    return BuildText(handler, std::move(field), attributes, EMouse::kSensitive);
}

/// A value text keeps the width that the skin gives it; without one, its cell follows the text as the value changes.
SWidgetSize ReadValueTextSize(Handler& handler, CTextDrawer& drawer, const SkinAttributes& attributes) {
    SWidgetSize size = ReadTextDrawerAttributes(handler, drawer, attributes);
    // Width alone decides here, overriding what was derived from both sides: with width 60 and no
    // height, followsWidget turns from true to false and givenToCell is true.
    size.givenToCell = attributes.GetValue("width") != nullptr;
    size.followsWidget = !size.givenToCell;
    return size;
}

bool BeginParamText(Handler& handler, const SkinAttributes& attributes) {
    auto text = std::make_unique<CGUIParamTextWidget>(&handler.GetModel().GetNullParam(), kTransparent);
    const bool bound = BindParamText(handler, text->GetTextViewer(), attributes);
    const SWidgetSize size = ReadValueTextSize(handler, text->GetGraphics(), attributes);
    // Building comes first in the condition, so a value format that fails to read still yields a
    // widget, while the element reports failure.
    return handler.BuildLightWidget(std::move(text), attributes, EMouse::kPassesThrough, size) && bound;
}

/// From hovering to the focus to being pushed, each colour falls back on the one before.
void ReadStateTextColors(CTextControlGraphics& graphics, CRGBColor normal, const SkinAttributes& attributes) {
    // Stores the colour for one state and returns it, so that the next state can fall back on it.
    const auto read = [&](int state, const char* name, CRGBColor fallback) {
        const CRGBColor color = Containers::GetColorAttribute(attributes, name, fallback);
        graphics.SetStateTextColor(state, color);
        return color;
    };
    graphics.SetStateTextColor(PushableWidget::kNormal, normal);
    read(PushableWidget::kDisabled, "text_color_disabled", normal);
    // With only "text_color_hover" given, focused and pushed take the hover colour too, while
    // disabled stays at the normal one.
    const CRGBColor hover = read(PushableWidget::kMouseOver, "text_color_hover", normal);
    const CRGBColor focus = read(PushableWidget::kFocused, "text_color_focus", hover);
    read(PushableWidget::kPushed, "text_color_pushed", focus);
}

bool BeginParamTextControl(Handler& handler, const SkinAttributes& attributes) {
    auto text = std::make_unique<CGUIParamTextControl>(&handler.GetModel().GetNullParam(), kTransparent);
    handler.ConnectParam(text->GetControl(), attributes);
    bool read = BindParamText(handler, text->GetTextViewer(), attributes);
    const SWidgetSize size = ReadValueTextSize(handler, text->GetTextDrawer(), attributes);
    ReadStateTextColors(text->GetGraphics(), handler.GetState().textColor, attributes);
    ReadDragAttributes(*text, attributes);
    text->SetHorizontal(IsHorizontal(attributes));
    // &= does not short-circuit, so the control's attributes are read even after the value format
    // failed, and either failure reaches the result.
    read &= ReadParamControlAttributes(handler, text->GetControl(), attributes);
    return handler.BuildLightWidget(std::move(text), attributes, EMouse::kSensitive, size) && read;
}

// The third column lets the first pass note which strings and parameters the skin uses. LOAD_FONT
// names none, and its null is spelled out only to reach the text style after it.
constexpr SUIElement kElements[] = {
    {"LOAD_FONT", BeginLoadFont, nullptr, ETextStyle::kInherited},
    {"TEXT", BeginText, "string_id"},
    {"TEXT_FIELD", BeginTextField, "string_id"},
    {"PARAM_TEXT", BeginParamText, "param_id"},
    {"PARAM_TEXT_CONTROL", BeginParamTextControl, "param_id"},
};

} // namespace

// The span refers to a constant array of static duration, so callers may keep it.
UIElements GetTextElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
