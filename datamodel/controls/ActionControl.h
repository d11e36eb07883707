#pragma once

#include "datamodel/actions/Action.h"
#include "foundation/core/Capture.h"
#include "foundation/core/Connection.h"

namespace Quarx::DataModel::Controls {

/// A widget's hold on an action: it shows the action's enabled state and carries the widget's own press gesture.
/// The gesture executes nothing; the widget runs the connected action itself.
class CActionControl : public Core::CCapture,
                       public virtual Core::TIConnect<Objects::IConstAction>,
                       public virtual Core::IConstEnable {
public:
    /// The action is borrowed and never null, here as in `Connect`.
    explicit CActionControl(Objects::IConstAction* action) { CActionControl::Connect(action); }

    void Connect(Objects::IConstAction* action) override;
    Objects::IConstAction* GetConnectedAction() const { return m_action; }
    Core::IEventProvider& GetActionChangedEvent() const { return m_actionChangedEvent; }

    bool IsEnabled() const override { return m_action->IsEnabled(); }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChangedEvent; }

private:
    Objects::IConstAction* m_action = nullptr;
    mutable Core::CEventProvider m_actionChangedEvent;
    mutable Core::CEventProvider m_enabledChangedEvent;
    Core::CConnection m_enabledListener;
};

} // namespace Quarx::DataModel::Controls
