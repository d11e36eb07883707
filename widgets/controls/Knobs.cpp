/*
 * Constructs the knob, slider and text control by giving TKnob a function that makes each one's
 * drawing from the control and the pushed state.
 */
#include "widgets/controls/Knobs.h"

#include "widgets/controls/TextWidgets.h"

namespace Quarx::DataModel::GUIWidgets {

using Controls::CParamControl;

CGUIImageParamKnob::CGUIImageParamKnob(ICaptureParam* param)
    : TKnob(param, [](CParamControl& control, const CPushableWidgetState& state) {
          return CParamKnobGraphics(control, state);
      }) {
    GetGraphics().SetImagesCount(CParamKnobGraphics::kDefaultImagesCount);
}

CSkinLinearParamSlider::CSkinLinearParamSlider(ICaptureParam* param)
    : TKnob(param,
            [](CParamControl& control, const CPushableWidgetState& state) {
                return CSkinParamLinearSliderGraphics(control, state.GetWidget().GetStateValue());
            }),
      m_barSizeListener(GetGraphics().GetBarDrawer().GetSizeChangedEvent(), [this] { UpdatePixelRange(); }) {
}

// The bar and the mouse must turn together, or drags would run across the bar. Without the TKnob
// qualifier the second call would recurse.
void CSkinLinearParamSlider::SetHorizontal(bool horizontal) {
    GetGraphics().GetBarDrawer().SetHorizontal(horizontal);
    TKnob::SetHorizontal(horizontal);
}

// THolder is the first base, so the text viewer exists before the drawing that refers to it and is
// destroyed after it.
CGUIParamTextControl::CGUIParamTextControl(ICaptureParam* param, bool transparent)
    : THolder(param), TKnob(param, [&text = GetHeld()](CParamControl&, const CPushableWidgetState& state) {
          return CTextControlGraphics(text, state);
      }) {
    GetTextDrawer().SetTransparent(transparent);
    UseSystemColors(GetTextDrawer());
}

} // namespace Quarx::DataModel::GUIWidgets
