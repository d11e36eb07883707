/*
 * Gives the session its editor windows, modal answers and main loop through one object for the
 * process. Opened editors and modal answerers belong to the caller, while the loop is borrowed
 * from the toolkit.
 */
#include "host-app/editor/ToolkitEditors.h"

#include "host-app/editor/EditorWindow.h"
#include "host-app/editor/UnattendedModals.h"
#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"

namespace Quarx::HostApp {
namespace {

// Fits a `CEditorWindow` to the session's interface. It owns the window, so destroying it detaches
// the view and closes the window.
class CShownEditor final : public IEditorWindow {
public:
    CShownEditor(IViewHost& instance, const std::string& title, int place) : m_window(instance, title, place) {}

    bool Poll() override { return m_window.Poll(); }
    std::string TakePicture() override { return m_window.GetWindow().TakePicture(); }

private:
    CEditorWindow m_window;
};

} // namespace

CToolkitEditors::CToolkitEditors() : m_loop(Platform::CRunLoop::GetMain()) {
}

IEditors* CToolkitEditors::Get() {
    // Built on the first call, which is also when the main loop is fetched. A signal handler must
    // therefore not be the first to call this.
    static CToolkitEditors editors;
    return &editors;
}

bool CToolkitEditors::OpenDisplay() {
    return Platform::CApplication::Load();
}

std::unique_ptr<IEditorWindow> CToolkitEditors::Open(IViewHost& instance, const std::string& title, int place) {
    return std::make_unique<CShownEditor>(instance, title, place);
}

std::unique_ptr<IUnattendedModals> CToolkitEditors::AnswerModals(std::ostream& errors) {
    // Modals are answered for as long as the caller keeps this object; `errors` must outlive it.
    return std::make_unique<CUnattendedModals>(errors);
}

void CToolkitEditors::RunUntil(const std::function<bool()>& isDone) {
    m_loop->RunUntil(isDone);
}

void CToolkitEditors::WakeUp() {
    m_loop->WakeUp();
}

std::string CToolkitEditors::GetLostDisplay() const {
    return Platform::CApplication::GetShared().GetLostDisplay();
}

} // namespace Quarx::HostApp
