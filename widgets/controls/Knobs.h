#pragma once

#include "datamodel/controls/ParamTextViewer.h"
#include "foundation/core/Holder.h"
#include "widgets/controls/PushableLightWidget.h"
#include "widgets/input/KnobControls.h"
#include "widgets/input/ValueText.h"
#include "widgets/looks/FilmStripGraphics.h"
#include "widgets/looks/TextControlGraphics.h"

#include <type_traits>

namespace Quarx::DataModel::GUIWidgets {

/// A widget whose parameter is dragged, wheeled and stepped as a knob's is.
template <class Drawing, class MouseControl = CParamKnobMouseControl>
class TKnob : public TPushableLightWidget<Controls::CParamControl, Drawing> {
public:
    /// The pixels, wheel notches or key strokes that cover a continuous parameter's range.
    void SetPixelRange(int pixels) {
        m_mouse.SetPixelRange(pixels);
        m_keyboard.SetPixelRange(pixels);
    }
    /// Drags go along x, not along y.
    virtual void SetHorizontal(bool horizontal) { m_mouse.SetHorizontal(horizontal); }

    MouseControl& GetUserMouseTarget() override { return m_mouse; }
    CParamKnobKeyboardControl& GetUserKeyboardTarget() override { return m_keyboard; }

protected:
    TKnob(ICaptureParam* param, const auto& makeDrawing)
        : TPushableLightWidget<Controls::CParamControl, Drawing>(param, makeDrawing), m_mouse(MakeMouseControl()),
          m_keyboard(this->CLightWidget::GetUserKeyboardTarget(), *this, this->GetControl(), m_mouse) {}

private:
    MouseControl MakeMouseControl() {
        GUI::IMouseTarget& next = this->CLightWidget::GetUserMouseTarget();
        if constexpr (std::is_same_v<MouseControl, CParamSliderMouseTarget>)
            return {next, *this, this->GetControl(), this->GetPushableState(), this->GetGraphics()};
        else
            return {next, *this, this->GetControl(), this->GetPushableState()};
    }

    MouseControl m_mouse;
    CParamKnobKeyboardControl m_keyboard;
};

/// A film strip, with as many steps as that has frames: two at first.
class CGUIImageParamKnob : public TKnob<CParamKnobGraphics> {
public:
    explicit CGUIImageParamKnob(ICaptureParam* param);
};

/// A bar with a thumb. Each change of the bar's size makes the pixel range its travel, so the thumb follows the
/// pointer.
class CSkinLinearParamSlider : public TKnob<CSkinParamLinearSliderGraphics, CParamSliderMouseTarget> {
public:
    explicit CSkinLinearParamSlider(ICaptureParam* param);

    /// Turns the bar too.
    void SetHorizontal(bool horizontal) override;
    void UpdatePixelRange() { SetPixelRange(GetGraphics().GetTravel()); }

private:
    Core::CConnection m_barSizeListener;
};

/// A parameter's text. To exchange the parameter, connect both the control and the text viewer.
class CGUIParamTextControl : private Core::THolder<Controls::CParamTextViewer>,
                             public TKnob<CTextControlGraphics>,
                             public IValueText {
public:
    CGUIParamTextControl(ICaptureParam* param, bool transparent);

    const IConstCaptureParam* GetShownParam() const override { return GetHeld().GetParam(); }

    Controls::CParamTextViewer& GetTextViewer() { return GetHeld(); }
    Graphics::CTextDrawer& GetTextDrawer() { return GetGraphics().GetTextDrawer(); }
};

} // namespace Quarx::DataModel::GUIWidgets
