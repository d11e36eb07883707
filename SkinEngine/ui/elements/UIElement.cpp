/*
 * Joins the element rows of all families into one table, in the order of kFamilies.
 */
#include "SkinEngine/ui/elements/UIElement.h"

namespace Quarx::AppEngine {

namespace {

constexpr UIElements (*kFamilies[])() = {
    GetLayoutElements, GetPictureElements, GetTextElements, GetNativeElements, GetButtonElements, GetKnobElements,
    GetPadElements,    GetGraphElements,   GetMenuElements, GetSceneElements,  GetRepeatElements,
};

} // namespace

UIElements GetUIElements() {
    // Filled once, on the first call, and never changed after, so the returned span stays valid
    // for later callers.
    static const std::vector<SUIElement> elements = [] {
        std::vector<SUIElement> rows;
        for (const auto getFamily : kFamilies)
            std::ranges::copy(getFamily(), std::back_inserter(rows));
        return rows;
    }();
    return elements;
}

} // namespace Quarx::AppEngine
