#pragma once

#include "datamodel/CaptureObject.h"
#include "datamodel/Interfaces.h"
#include "datamodel/actions/Action.h"
#include "foundation/core/Connection.h"

#include <mutex>

namespace Quarx::System {
class IThreadInvoker;
}

namespace Quarx::AppEngine {

/// Runs an action whenever an event fires. Any number of events during a pause cause one run at its end.
/// `Execute` and `SetPaused` may be called on any thread, everything else on the invoker's.
class CActionTrigger final : public virtual DataModel::IDisconnectAndPause, public virtual Core::ICommand {
public:
    using Condition = DataModel::TIConstWrapperOf<DataModel::IConstCaptureParam>;

    /// Both are borrowed and may be null. `capture` counts nested gestures: one that is open when the event fires is
    /// kept open until the action has run, so that both make one undo step.
    CActionTrigger(System::IThreadInvoker* invoker, Core::ICapture* capture);
    CActionTrigger(const CActionTrigger&) = delete;
    CActionTrigger& operator=(const CActionTrigger&) = delete;
    ~CActionTrigger() override;

    /// Both borrow, and take null.
    void SetAction(DataModel::Objects::IConstAction* action) { m_action = action; }
    void ConnectEvent(Core::IEventProvider* event);

    /// The action runs only if the condition, at the time of the run, is neither 0 nor NaN.
    void SetCondition(std::shared_ptr<Condition> condition) { m_condition = std::move(condition); }

    /// Whether runs are queued on the invoker. Those still queued when the trigger is destroyed do nothing.
    void SetAsync(bool async) { m_async = async; }

    /// How often each firing of the event, and the end of a pause that one fell in, runs the action: as often as a
    /// skin's list of events names the event, as that many triggers would, with one listener on it.
    void SetRepeats(int repeats) { m_repeats = repeats; }

    void Execute() override;
    void SetPaused(bool paused) override;
    void Disconnect() override;

private:
    void ExecuteRepeats();
    void RunAction();
    bool DeferIfPaused();
    void HoldOpenGesture();
    /// False when none was held.
    bool ReleaseHeldGesture();

    System::IThreadInvoker* m_invoker;
    Core::ICapture* m_capture;
    DataModel::Objects::IConstAction* m_action = nullptr;
    std::shared_ptr<Condition> m_condition;
    bool m_async = false;
    int m_repeats = 1;

    std::mutex m_mutex; // guards the next three, and is never held across a call
    bool m_paused = false;
    bool m_pending = false;
    int m_captureCount = 0;

    std::shared_ptr<Core::ICommand> m_runCommand;
    Core::CLifetime m_lifetime;
    Core::CConnection m_eventListener;
};

} // namespace Quarx::AppEngine
