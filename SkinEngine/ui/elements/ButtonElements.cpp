/*
 * Builds the button elements of a skin from a table that gives each element name its start
 * handler. A handler makes the button on a null parameter or action, reads what is special to its
 * kind and passes it on to be connected, sized and handed to the elements handler. Image and
 * invisible variants share the handlers and differ in the button type. Failures to read or publish
 * are collected and do not stop the build, so the button is still handed over and only the result
 * turns false.
 */
#include "SkinEngine/ui/elements/ControlAttributes.h"
#include "SkinEngine/ui/elements/UIElement.h"
#include "widgets/controls/Buttons.h"
#include "widgets/controls/DropDownLists.h"

namespace Quarx::AppEngine {

using namespace DataModel::GUIWidgets;
using Handler = CSkinUIElementsHandler;

namespace {

/// A button with images is as large as they are.
template <class Drawing>
SWidgetSize ReadLook(Handler& handler, Drawing& graphics, const SkinAttributes& attributes) {
    // The images come first, since the size is taken from them; this overload does not call
    // `ReadWidgetSize`.
    ReadStateImages(handler, graphics, attributes);
    graphics.FitSizeToImages();
    return {graphics.GetSize()};
}

// Chosen for a drawing of exactly this type, which has no images to measure. A class derived from
// it would match the template above better.
SWidgetSize ReadLook(Handler&, Graphics::C2DEmptyGraphics&, const SkinAttributes& attributes) {
    return ReadWidgetSize(attributes);
}

template <class Button>
bool BuildButton(Handler& handler, std::unique_ptr<Button> button, const SkinAttributes& attributes) {
    // Everything that needs the button is done before the move below, which leaves `button` null.
    const SWidgetSize size = ReadLook(handler, button->GetGraphics(), attributes);
    const bool exposed = ExposePushedState(handler, button->GetPushableState(), attributes);
    // The build stands to the left of `&&`, so it runs even when `exposed` is false.
    return handler.BuildLightWidget(std::move(button), attributes, EMouse::kSensitive, size) && exposed;
}

template <class Button>
bool BuildParamButton(Handler& handler, std::unique_ptr<Button> button, const SkinAttributes& attributes) {
    handler.ConnectParam(button->GetControl(), attributes);
    const bool read = ReadParamControlAttributes(handler, button->GetControl(), attributes);
    return BuildButton(handler, std::move(button), attributes) && read;
}

template <class Button>
bool BeginStepButton(Handler& handler, const SkinAttributes& attributes) {
    // The null parameter only fills the constructor's argument until `BuildParamButton` calls
    // `ConnectParam`.
    auto button = std::make_unique<Button>(&handler.GetModel().GetNullParam());
    if constexpr (std::is_same_v<Button, CGUIImageParamButton>) {
        // Has to come before `BuildParamButton`, which reads the axis, because the number of
        // images sets the number of steps. The condition is settled at compile time, so the
        // invisible button needs none of these members.
        ReadFilmStripFormat(button->GetGraphics(), attributes);
        button->GetUserControl().SetResetModifier(ReadResetModifierKey(attributes));
    }
    button->SetLoop(!IsFalse(attributes, "loop"));
    // Comes after `SetLoop`, so the property starts with the value from the skin. The raw pointer
    // stays good when `button` is moved, as the object itself does not.
    const bool published = handler.GetModelFactory().PublishProperty(
        attributes, "loop", SwitchProperty(button->IsLoop(), "false;true", "Loop"), button.get(), &Button::IsLoop,
        &Button::SetLoop);
    return BuildParamButton(handler, std::move(button), attributes) && published;
}

template <class Switch>
bool BeginToggleSwitch(Handler& handler, const SkinAttributes& attributes) {
    return BuildParamButton(handler, std::make_unique<Switch>(&handler.GetModel().GetNullParam()), attributes);
}

template <class Button>
bool BeginMenuButton(Handler& handler, const SkinAttributes& attributes) {
    auto button = std::make_unique<Button>(&handler.GetModel().GetNullParam());
    const bool read = handler.GetModelFactory().ReadValueFormat(button->GetTextViewer().GetConverter(), attributes);
    return BuildParamButton(handler, std::move(button), attributes) && read;
}

template <class Button>
bool BeginActionButton(Handler& handler, const SkinAttributes& attributes) {
    auto button = std::make_unique<Button>(&handler.GetModel().GetNullAction());
    handler.ConnectAction(button->GetControl(), attributes);
    button->GetUserControl().SetExecuteOnMouseDown(IsTrue(attributes, "execute_on_mouse_down"));
    // Action buttons skip `ReadParamControlAttributes`, which adds the parameter buttons as
    // capture sources, so it is done here.
    handler.GetSkinUI().AddCaptureSource(button->GetControl());
    return BuildButton(handler, std::move(button), attributes);
}

constexpr SUIElement kElements[] = {
    {"IMAGE_PARAM_BUTTON", BeginStepButton<CGUIImageParamButton>, "param_id"},
    {"INVISIBLE_PARAM_BUTTON", BeginStepButton<CGUIInvisibleParamButton>, "param_id"},
    {"IMAGE_PARAM_TOGGLE_SWITCH", BeginToggleSwitch<CGUIImageParamToggleSwitch>, "param_id"},
    {"INVISIBLE_PARAM_TOGGLE_SWITCH", BeginToggleSwitch<CGUIInvisibleParamToggleSwitch>, "param_id"},
    {"IMAGE_PARAM_MENU_BUTTON", BeginMenuButton<CGUIImageParamDropDownList>, "param_id"},
    {"INVISIBLE_PARAM_MENU_BUTTON", BeginMenuButton<CGUIInvisibleParamDropDownList>, "param_id"},
    {"IMAGE_ACTION_BUTTON", BeginActionButton<CGUIImageActionButton>, "action_id;action"},
    {"INVISIBLE_ACTION_BUTTON", BeginActionButton<CGUIInvisibleActionButton>, "action_id;action"},
};

} // namespace

// The table has static storage, so a result that refers to it stays valid after the call.
UIElements GetButtonElements() {
    return kElements;
}

} // namespace Quarx::AppEngine
