#pragma once

#include "SkinEngine/ui/SkinUIElementsHandler.h"
#include "graphics/drawers/PushableWidget.h"

namespace Quarx::DataModel::Controls {
class CParamControl;
class CParamViewer;
} // namespace Quarx::DataModel::Controls

namespace Quarx::DataModel::GUIWidgets {
class CPushableWidgetState;
}

// What the elements of buttons, knobs, meters and pads share. A prefix goes before every attribute's name but "id".
namespace Quarx::AppEngine {

/// The axis and "fine_ratio". Publishes the position as "value", and counts the control's gestures as the skin's.
bool ReadParamControlAttributes(CSkinUIElementsHandler& handler, DataModel::Controls::CParamControl& control,
                                const SkinAttributes& attributes, const char* prefix = "");

/// The axis. Publishes the position as a read-only "value".
bool ReadParamViewerAttributes(CSkinUIElementsHandler& handler, DataModel::Controls::CParamViewer& viewer,
                               const SkinAttributes& attributes);

/// Publishes the read-only "pushed".
bool ExposePushedState(CSkinUIElementsHandler& handler, DataModel::GUIWidgets::CPushableWidgetState& state,
                       const SkinAttributes& attributes);

/// Fills the first `stateCount` slots of a drawing or catalog with the image of that name in each state.
template <class Target>
void ReadStateImages(CSkinUIElementsHandler& handler, Target& target, const SkinAttributes& attributes,
                     const TextParts& name = {"image"},
                     int stateCount = DataModel::GUIWidgets::PushableWidget::kStateCount) {
    constexpr const char* kSuffixes[] = {"_disabled", nullptr, "_focus", "_hover", "_pushed"};
    for (int state = 0; state < stateCount; ++state) {
        TextParts parts = name;
        if (kSuffixes[state])
            parts.push_back(kSuffixes[state]);
        handler.LoadImageWithMasks(attributes, parts).AddTo(target, state);
    }
}

/// "images_count" and "image_orientation". The count gives the control as many steps, so it comes before the axis.
template <class FilmStrip>
void ReadFilmStripFormat(FilmStrip& graphics, const SkinAttributes& attributes) {
    graphics.SetImagesCount(Containers::GetIntAttribute(attributes, "images_count", FilmStrip::kDefaultImagesCount));
    graphics.SetVertical(!IsHorizontal(attributes, "image_orientation"));
}

/// "reset_modifier_key" and "pixel_range".
template <class Knob>
void ReadDragAttributes(Knob& knob, const SkinAttributes& attributes) {
    knob.GetUserMouseTarget().SetResetModifierKey(ReadResetModifierKey(attributes));
    if (const std::optional<int> range = ReadOptionalInt(attributes, "pixel_range"))
        knob.SetPixelRange(*range);
}

} // namespace Quarx::AppEngine
