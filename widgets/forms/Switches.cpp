/*
 * Presents flags and enabled states as two-state parameters, so that a check box can show them and
 * a link can join them. An override switch is the link's source, and the controls it overrides are
 * the targets.
 */
#include "widgets/forms/Switches.h"

#include "widgets/forms/Form.h"
#include "widgets/native/GUISysParamWidgets.h"

namespace Quarx::DataModel::GUIWidgets {
namespace {

constexpr int kLabelSpacing = 5;

} // namespace

Objects::CParamInfo MakeSwitchInfo() {
    return Objects::CParamInfo(Objects::kParamTypeBoolean, 0, 1, 0);
}

CSwitchParam::CSwitchParam(Core::TIValue<bool>& flag)
    : CParamWrapper(&flag, &Core::TIValue<bool>::GetValue, &Core::TIValue<bool>::SetValue) {
    GetInfo().CopyFrom(MakeSwitchInfo());
}

CSwitchParam::CSwitchParam(Core::IEnable& owner)
    : CParamWrapper(&owner, &Core::IEnable::IsEnabled, &Core::IEnable::Enable, nullptr, nullptr,
                    &owner.GetEnabledChangedEvent()) {
    GetInfo().CopyFrom(MakeSwitchInfo());
}

COverrideSwitch::COverrideSwitch(Core::TIValue<bool>& flag) : m_flag(flag) {
    // Reversed, the link turns a flag of 1 into an enabled state of 0, and 0 into 1.
    m_link.SetReverse(true);
    m_link.AddSource(&m_flag);
    m_link.Enable(true);
}

void COverrideSwitch::AddTo(CForm& form, Layout::IGroupLayoutCell& column, const char* label) {
    auto& row = AddGroup(column, Layout::kHorizontal, kLabelSpacing, AlignedTo(Core::Align::kLeft));
    // The box works on this switch's own parameter, so the switch has to outlive the box.
    form.Add<CGUISysParamCheckBox>(row, {}, &m_flag);
    form.AddLabel(row, label);
}

} // namespace Quarx::DataModel::GUIWidgets
