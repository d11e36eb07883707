/*
 * Builds buttons from three choices: the control that holds the parameter or action, the drawing,
 * and the user control that turns mouse and keys into changes. TButton joins them: its base makes
 * the control and the drawing, then the user control is built on top and returned as the widget's
 * input target. The derived templates fix the control and the input behaviour, and leave the
 * drawing open for the image and invisible variants.
 */
#pragma once

#include "graphics/drawers/2DEmptyGraphics.h"
#include "graphics/drawers/PushableImageWidgetGraphics.h"
#include "widgets/controls/PushableLightWidget.h"
#include "widgets/input/ButtonUserControls.h"
#include "widgets/looks/FilmStripGraphics.h"

#include <type_traits>

// Each kind of button comes with images, and invisible: then it is an area of the size that it is given.

namespace Quarx::DataModel::GUIWidgets {

template <class Control, class Drawing, class UserControl>
class TButton : public TPushableLightWidget<Control, Drawing> {
public:
    UserControl& GetUserControl() { return m_userControl; }
    GUI::IMouseTarget& GetUserMouseTarget() override { return m_userControl; }
    GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_userControl; }

protected:
    // The CLightWidget targets are named with their class on purpose. A plain virtual call here
    // would reach the overrides below and hand m_userControl to itself as its own next target.
    explicit TButton(auto* object)
        : TPushableLightWidget<Control, Drawing>(object, MakeDrawing),
          m_userControl(this->CLightWidget::GetUserMouseTarget(), this->CLightWidget::GetUserKeyboardTarget(), *this,
                        this->GetControl(), this->GetPushableState()) {}

    UserControl m_userControl;

private:
    // Static, as the base calls it while the members of TButton do not exist yet. The drawings
    // take different constructor arguments, so the choice must be made with if constexpr: the
    // discarded branches would not compile.
    static Drawing MakeDrawing(Control& control, const CPushableWidgetState& state) {
        if constexpr (std::is_same_v<Drawing, CParamKnobGraphics>)
            return Drawing(control, state);
        else if constexpr (std::is_same_v<Drawing, CPushableImageWidgetGraphics>)
            return Drawing(state);
        else
            return Drawing();
    }
};

/// Each click moves a parameter to its next step.
template <class Drawing>
class TParamButton : public TButton<Controls::CParamControl, Drawing, CButtonUserControl> {
public:
    explicit TParamButton(ICaptureParam* param) : TParamButton::TButton(param) {}

    void SetLoop(bool loop) { this->m_userControl.SetLoop(loop); }
    bool IsLoop() const { return this->m_userControl.IsLoop(); }
};

using CGUIImageParamButton = TParamButton<CParamKnobGraphics>;
using CGUIInvisibleParamButton = TParamButton<Graphics::C2DEmptyGraphics>;

/// Runs an action, and is enabled when that is.
template <class Drawing>
class TActionButton : public TButton<Controls::CActionControl, Drawing, CActionButtonUserControl> {
public:
    explicit TActionButton(Objects::IConstAction* action) : TActionButton::TButton(action) {
        // The event reports later changes only, so the same function also runs once at the end to
        // take over the action's present state.
        const auto followAction = [this] { this->Enable(this->GetControl().IsEnabled()); };
        m_enabledListener = {this->GetControl().GetEnabledChangedEvent(), followAction};
        followAction();
    }

private:
    // Being a member of the derived class, it is destroyed before the base classes that its
    // callback uses.
    Core::CConnection m_enabledListener;
};

using CGUIImageActionButton = TActionButton<CPushableImageWidgetGraphics>;
using CGUIInvisibleActionButton = TActionButton<Graphics::C2DEmptyGraphics>;

/// A momentary switch: its parameter is at position 1 only while it is held.
template <class Drawing>
class TParamToggleSwitch : public TButton<Controls::CParamControl, Drawing, CToggleSwitchUserControl> {
public:
    explicit TParamToggleSwitch(ICaptureParam* param) : TParamToggleSwitch::TButton(param) {
        // Two steps leave just the ends of the range, 0 for released and 1 for held.
        this->GetControl().SetStepsCount(2);
    }
};

using CGUIImageParamToggleSwitch = TParamToggleSwitch<CPushableImageWidgetGraphics>;
using CGUIInvisibleParamToggleSwitch = TParamToggleSwitch<Graphics::C2DEmptyGraphics>;

} // namespace Quarx::DataModel::GUIWidgets
