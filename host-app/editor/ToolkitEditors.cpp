#include "host-app/editor/ToolkitEditors.h"

#include "host-app/editor/EditorWindow.h"
#include "host-app/editor/UnattendedModals.h"
#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"

namespace Quarx::HostApp {
namespace {

class CShownEditor final : public IEditorWindow {
public:
    CShownEditor(IViewHost& instance, const std::string& title, int place) : m_window(instance, title, place) {}

    bool Poll() override { return m_window.Poll(); }
    std::string TakePicture() override { return m_window.GetWindow().TakePicture(); }

private:
    CEditorWindow m_window;
};

} // namespace

IEditors* CToolkitEditors::Get() {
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
    return std::make_unique<CUnattendedModals>(errors);
}

void CToolkitEditors::RunUntil(const std::function<bool()>& isDone) {
    Platform::CRunLoop::GetMain()->RunUntil(isDone);
}

void CToolkitEditors::WakeUp() {
    Platform::CRunLoop::GetMain()->WakeUp();
}

} // namespace Quarx::HostApp
