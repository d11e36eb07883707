#pragma once

#include "foundation/core/Holder.h"
#include "widgets/controls/Buttons.h"
#include "widgets/input/DropDownControls.h"

namespace Quarx::DataModel::GUIWidgets {

/// A button that pops up a menu of a parameter's steps.
template <class Button>
class TParamDropDownList : private Core::TRefHolder<CDropDownListButtonAction>, public Button {
public:
    /// The parameter is borrowed and never null; the control's `Connect` exchanges it.
    explicit TParamDropDownList(ICaptureParam* param)
        : THolder(param), Button(&GetHeld()),
          m_dropDownControl(this->GetUserControl(), this->GetUserControl(), GetControl()) {
        GetHeld().SetWidget(this);
    }

    CDropDownListButtonAction& GetAction() { return GetHeld(); }
    /// The parameter's control, in place of the button's hold on the action.
    Controls::CParamControl& GetControl() { return GetHeld().GetControl(); }
    /// Its converter formats the items. It is not to be connected.
    Controls::CParamTextViewer& GetTextViewer() { return GetHeld().GetTextViewer(); }

    GUI::IMouseTarget& GetUserMouseTarget() override { return m_dropDownControl; }
    GUI::IKeyboardTarget& GetUserKeyboardTarget() override { return m_dropDownControl; }

private:
    CSkinParamDropDownUserControl m_dropDownControl;
};

using CGUIImageParamDropDownList = TParamDropDownList<CGUIImageActionButton>;
using CGUIInvisibleParamDropDownList = TParamDropDownList<CGUIInvisibleActionButton>;

} // namespace Quarx::DataModel::GUIWidgets
