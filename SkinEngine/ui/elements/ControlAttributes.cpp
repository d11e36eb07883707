/*
 * Reads the settings that parameter controls and viewers share, and publishes their state to the
 * skin as properties. Reading comes before publishing, so a property starts from the position that
 * the control has once it is configured. A failed read does not stop the publishing; it only makes
 * the result false.
 */
#include "SkinEngine/ui/elements/ControlAttributes.h"

#include "datamodel/controls/ParamControl.h"
#include "widgets/looks/WidgetStates.h"

namespace Quarx::AppEngine {

using namespace DataModel::Controls;
using DataModel::GUIWidgets::CPushableWidgetState;

namespace {

constexpr int kDefaultFineRatio = 10;

bool ExposeControlValue(CSkinModelFactory& factory, CParamControl& control, const SkinAttributes& attributes,
                        const char* prefix) {
    return factory.PublishProperty(
        attributes, ConcatenateTexts(prefix, "value"), IntegerProperty(0, 1, control.GetPosition()), &control,
        &CParamControl::GetPosition, &CParamControl::SetPosition, &CParamControl::Capture, &CParamControl::Release,
        &control.GetPositionChangedEvent(), &control.GetCaptureEvent(), &control.GetReleaseEvent());
}

} // namespace

bool ReadParamControlAttributes(CSkinUIElementsHandler& handler, CParamControl& control,
                                const SkinAttributes& attributes, const char* prefix) {
    const bool read = handler.ReadParamViewerConfig(control, attributes, prefix);
    // A prefix of "x_" makes this "x_fine_ratio". Without the attribute the factor is 10.
    control.SetFineFactor(
        Containers::GetIntAttribute(attributes, ConcatenateTexts(prefix, "fine_ratio"), kDefaultFineRatio));
    handler.GetSkinUI().AddCaptureSource(control);
    // Publishing stands to the left of `&&`, because `read` in front would skip it after a failed
    // read.
    return ExposeControlValue(handler.GetModelFactory(), control, attributes, prefix) && read;
}

bool ReadParamViewerAttributes(CSkinUIElementsHandler& handler, CParamViewer& viewer,
                               const SkinAttributes& attributes) {
    const bool read = handler.ReadParamViewerConfig(viewer, attributes);
    // A viewer passes no setter, yet its capture and release events are published along with the
    // position.
    return handler.GetModelFactory().PublishConstProperty(
               attributes, "value", RealProperty(0, 1, viewer.GetPosition()), &viewer, &CParamViewer::GetPosition,
               &viewer.GetPositionChangedEvent(), &viewer.GetCaptureEvent(), &viewer.GetReleaseEvent()) &&
           read;
}

bool ExposePushedState(CSkinUIElementsHandler& handler, CPushableWidgetState& state, const SkinAttributes& attributes) {
    // The names follow the order of false and true: a released button shows "up", a pushed one
    // "down". The property refers to `state` and its event, so the state must live as long as the
    // property is in use.
    return handler.GetModelFactory().PublishConstProperty(
        attributes, "pushed", SwitchProperty(state.IsPushed(), "up;down", "Pushed"), &state,
        &CPushableWidgetState::IsPushed, &state.GetPushedChangedEvent());
}

} // namespace Quarx::AppEngine
