#include "widgets/native/GUISysParamWidgets.h"

#include "gui/macos/MessageBox.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

constexpr double kMiddlePosition = 0.5;

} // namespace

void CGUISysParamCheckBox::Invalidate() {
    SetChecked(m_control.GetPosition() > kMiddlePosition);
    CCheckBoxBase::Invalidate();
}

void CGUISysParamCheckBox::OnClick() {
    const auto lifetime = WatchLifetime();
    const double position = IsChecked() ? 1 : 0;
    m_control.Capture();
    m_control.SetPosition(position);
    if (!lifetime.expired())
        m_control.Release();
}

void CGUISysParamDropDownList::Invalidate() {
    if (const int count = GetItemCount(); count > 0)
        SelectItem(static_cast<int>((count - 1) * m_control.GetPosition() + 0.5));
    CDropDownListWidgetBase::Invalidate();
}

void CGUISysParamDropDownList::OnSelectionChanged(int index) {
    const int lastIndex = GetItemCount() - 1;
    if (lastIndex >= 0)
        m_control.SetPosition(lastIndex > 0 ? static_cast<double>(index) / lastIndex : 0);
}

void CGUISysParamTextEditBox::ShowRefusal() {
    Controls::CParamTextControl& control = GetControl();
    std::string value = control.GetValue();
    value.erase(value.find_last_not_of(' ') + 1);
    const std::string stays = std::string(control.GetParam()->GetInfo().GetName()) + " stays at " + value + ".";
    GUI::MessageBox::ShowWarning(nullptr, stays.c_str(), control.GetRefusal().c_str());
}

} // namespace Quarx::DataModel::GUIWidgets
