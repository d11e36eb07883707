#pragma once

#include "foundation/system/ThreadInvoker.h"

#include <memory>

namespace Quarx::Platform {
class CRunLoop;
}

namespace Quarx::GUI {

/// [any] Runs commands from the run loop of a target thread, in the order of their posting. Without a target it refuses
/// them. A command may destroy the invoker that runs it.
class COSXThreadInvoker : public virtual System::IThreadInvoker {
public:
    /// A thread is named by its run loop.
    explicit COSXThreadInvoker(Platform::CRunLoop* thread = nullptr);
    ~COSXThreadInvoker() override;
    COSXThreadInvoker(const COSXThreadInvoker&) = delete;
    COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;

    bool InvokeAndWait(Core::ICommand* command, bool owned) override;
    bool Invoke(Core::ICommand* command, bool owned) override;
    bool IsInvokerThread() const override;

    /// What is pending stays with the old target.
    void SetTargetThread(Platform::CRunLoop* thread);
    Platform::CRunLoop* GetTargetThread() const;

    /// Drops what is pending and frees those who wait for it. Waits for a command that another thread is running.
    void CancelAll();

private:
    struct CallbackStruct;
    struct State;

    bool Post(Core::ICommand* command, bool owned, bool wait);

    /// Shared with the pending and the running invocations.
    std::shared_ptr<State> m_state;
};

} // namespace Quarx::GUI
