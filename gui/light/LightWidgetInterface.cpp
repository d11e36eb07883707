#include "gui/light/LightWidgetInterface.h"

namespace Quarx::GUI {

Core::C2DRectangle GetVisibleRectangle(const ILightWidget& widget) {
    Core::C2DRectangle visible = GetBounds(widget);
    for (const ILightWidget* ancestor = widget.GetParent(); ancestor; ancestor = ancestor->GetParent())
        visible = (visible + Core::C2DVector(ancestor->GetPosition())).Intersect(GetBounds(*ancestor));
    return visible;
}

} // namespace Quarx::GUI
