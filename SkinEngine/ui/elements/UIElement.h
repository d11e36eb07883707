#pragma once

#include "SkinEngine/ui/SkinUIElementsHandler.h"

#include <span>

namespace Quarx::AppEngine {

/// Whether the font attributes and "text_color" of an element apply, to itself and to the elements inside it.
enum class ETextStyle { kOwn, kInherited };

/// One element of the user-interface section. Both handlers of the second pass run with the element's own state open,
/// which the handler drops afterwards, so most elements need no end.
struct SUIElement {
    using Start = bool (*)(CSkinUIElementsHandler& handler, const SkinAttributes& attributes);
    using End = bool (*)(CSkinUIElementsHandler& handler);

    const char* name;
    Start start;
    /// The attributes, separated by ";", that name model objects. The first pass notes their values.
    const char* references = nullptr;
    ETextStyle textStyle = ETextStyle::kOwn;
    /// Also runs after a start that failed.
    End end = nullptr;
    /// Notes further names. With neither this nor references, a model element of that name keeps the first pass.
    Start preParse = nullptr;
};

using UIElements = std::span<const SUIElement>;

/// The rows of every family below.
UIElements GetUIElements();

// The families, each in a file of its name. A new one is also listed in UIElement.cpp.
UIElements GetLayoutElements();
UIElements GetPictureElements();
UIElements GetTextElements();
UIElements GetNativeElements();
UIElements GetButtonElements();
UIElements GetKnobElements();
UIElements GetPadElements();
UIElements GetGraphElements();
UIElements GetMenuElements();
UIElements GetSceneElements();
UIElements GetRepeatElements();

} // namespace Quarx::AppEngine
