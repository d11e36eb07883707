#pragma once

#include "datamodel/controls/ParamControl.h"
#include "gui/light/LightWidget.h"

#include <memory>

namespace Quarx::DataModel::GUIWidgets {

class CFineEditDialog;

/// Opens a widget's dialog for typing a value, and owns it until the next one is opened.
class CFineEditor {
public:
    /// The widget, like whatever is edited, must outlive the editor.
    explicit CFineEditor(const GUI::CLightWidget& widget);
    ~CFineEditor();

    /// The point, in the widget's coordinates, is where the dialog's top-left corner goes. A parameter's dialog goes
    /// over the text of its value instead, when the widget is that text or has it beside itself.
    void Edit(Controls::IParamControl& control, const Core::C2DPoint& point);
    void Edit(ICaptureString& string, const Core::C2DPoint& point);

private:
    void Open(std::unique_ptr<CFineEditDialog> dialog, Core::C2DPoint point);
    /// The widget itself or one of its siblings. Null when none shows the parameter's value.
    const GUI::ILightWidget* FindValueText(const IConstCaptureParam* param) const;

    const GUI::CLightWidget& m_widget;
    std::unique_ptr<CFineEditDialog> m_dialog;
};

} // namespace Quarx::DataModel::GUIWidgets
