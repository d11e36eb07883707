#pragma once

#include "host-app/session/Editors.h"

namespace Quarx::Platform {
class CRunLoop;
}

namespace Quarx::HostApp {

/// [main] The session's editors over the platform's toolkit: its windows, its modals and its main loop.
class CToolkitEditors final : public IEditors {
public:
    /// The one of the process; an `EditorsLoader` for a program that links the editors in.
    static IEditors* Get();

    bool OpenDisplay() override;
    std::unique_ptr<IEditorWindow> Open(IViewHost& instance, const std::string& title, int place) override;
    std::unique_ptr<IUnattendedModals> AnswerModals(std::ostream& errors) override;
    void RunUntil(const std::function<bool()>& isDone) override;
    void WakeUp() override;
    std::string GetLostDisplay() const override;

private:
    CToolkitEditors();

    /// Taken once, so that a wake-up from a signal handler only writes to the loop's descriptor.
    Platform::CRunLoop* const m_loop;
};

} // namespace Quarx::HostApp
