#pragma once

#include "datamodel/links/MultipleCaptureParamLink.h"
#include "datamodel/wrappers/CaptureValueWrapper.h"
#include "foundation/core/Value.h"

#include <deque>

namespace Quarx::Layout {
class IGroupLayoutCell;
}

namespace Quarx::DataModel::GUIWidgets {

class CForm;

/// Two states, 0 and 1, and off by default.
Objects::CParamInfo MakeSwitchInfo();

/// A flag or an enabled state, which is borrowed, as a two-state parameter.
class CSwitchParam : public CParamWrapper {
public:
    explicit CSwitchParam(Core::TIValue<bool>& flag);
    explicit CSwitchParam(Core::IEnable& owner);
};

/// [main] A check box that overrides other controls, which are disabled while it is checked.
class COverrideSwitch {
public:
    explicit COverrideSwitch(Core::TIValue<bool>& flag);

    /// Adds the box with its label as a row at the left.
    void AddTo(CForm& form, Layout::IGroupLayoutCell& column, const char* label);
    /// The control takes its state at once. It is borrowed for as long as the flag is changed through this switch.
    void Override(Core::IEnable& control) { m_link.AddTarget(&m_enabledStates.emplace_back(control)); }

private:
    CSwitchParam m_flag;
    std::deque<CSwitchParam> m_enabledStates;
    Objects::CMultipleCaptureParamLink m_link;
};

} // namespace Quarx::DataModel::GUIWidgets
