#pragma once

#include "datamodel/controls/ParamControl.h"
#include "datamodel/controls/ParamTextControl.h"
#include "foundation/core/Holder.h"
#include "gui/controls/Button.h"
#include "gui/controls/DropDownList.h"
#include "gui/controls/TextEditBoxBase.h"
#include "gui/controls/TooltipBase.h"

// [main] The system's controls, bound to a parameter. It is borrowed and never null; `Connect` on the widget's control
// or viewer binds another.
namespace Quarx::DataModel::GUIWidgets {

/// Checked above the middle position. A click sets the first or the last position.
class CGUISysParamCheckBox : public GUI::Widgets::CCheckBoxBase, private GUI::IButtonEventsHandler {
public:
    explicit CGUISysParamCheckBox(ICaptureParam* param) : m_control(param) {}

    Controls::CParamControl& GetControl() { return m_control; }
    /// Also shows the parameter's position.
    void Invalidate() override;

private:
    GUI::IButtonEventsHandler& GetButtonEventsHandler() override { return *this; }
    void OnClick() override;

    Controls::CParamControl m_control;
    Core::CConnection m_positionConnection{m_control.GetPositionChangedEvent(), [this] { Invalidate(); }};
};

/// The items stand for evenly spaced positions. The owner adds them, in order, and then calls `Invalidate`.
class CGUISysParamDropDownList : public GUI::Widgets::CDropDownListWidgetBase, private IDropDownListEventsHandler {
public:
    explicit CGUISysParamDropDownList(ICaptureParam* param) : m_control(param) {}

    Controls::CParamControl& GetControl() { return m_control; }
    /// Also selects the item nearest to the parameter's position.
    void Invalidate() override;

private:
    IDropDownListEventsHandler& GetListEventsHandler() override { return *this; }
    void OnBeginSelectionChange() override { m_control.Capture(); }
    void OnSelectionChanged(int index) override;
    void OnEndSelectionChange() override { m_control.Release(); }

    Controls::CParamControl m_control;
    Core::CConnection m_positionConnection{m_control.GetPositionChangedEvent(), [this] { Invalidate(); }};
};

/// Shows the value's text, and sets the parameter when an edit ends with a text that can be read. A text that the
/// parameter refuses leaves it as it was, and a warning says why.
class CGUISysParamTextEditBox : private Core::TRefHolder<Controls::CParamTextControl>,
                                public GUI::Widgets::CTextEditBoxBase {
public:
    explicit CGUISysParamTextEditBox(ICaptureParam* param) : THolder(param), CTextEditBoxBase(&GetHeld()) {
        SetChangeOnType(false);
    }

    Controls::CParamTextControl& GetControl() { return GetHeld(); }

private:
    void ShowRefusal();

    Core::CConnection m_refusalConnection{GetHeld().GetRefusedEvent(), [this] { ShowRefusal(); }};
};

class CGUISysParamTooltip : private Core::TRefHolder<Controls::CParamTextViewer>, public GUI::Widgets::CTooltipBase {
public:
    CGUISysParamTooltip(IConstCaptureParam* param, bool balloon) : THolder(param), CTooltipBase(&GetHeld(), balloon) {}

    Controls::CParamTextViewer& GetViewer() { return GetHeld(); }
};

} // namespace Quarx::DataModel::GUIWidgets
