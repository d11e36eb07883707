/*
 * Puts an instance's view in a titled window and keeps the window's content as large as the view.
 * The constructor sizes and places the window before it attaches the view, then listens for size
 * requests. The destructor undoes this in reverse, so the view is gone before the window closes.
 */
#include "host-app/editor/EditorWindow.h"

#include <stdexcept>

namespace Quarx::HostApp {
namespace {

using Platform::CWindow;

constexpr double kStaggerPixels = 32;
constexpr int kStaggerPlaces = 8;

Platform::TRef<CWindow> MakeWindow() {
    auto window = CWindow::Create({}, CWindow::kTitled | CWindow::kClosable);
    if (!window)
        throw std::runtime_error("there is no display for the editor");
    return window;
}

} // namespace

CEditorWindow::CEditorWindow(IViewHost& instance, const std::string& title, int place)
    : m_instance(instance), m_window(MakeWindow()), m_viewWindow(0, 0, m_window.Get()) {
    m_window->SetTitle(title);
    FitToView();
    m_window->Center();
    // Place 9 wraps to 1 and shifts the window by 32 pixels on both axes, as place 1 does.
    const double shift = kStaggerPixels * (place % kStaggerPlaces);
    m_window->SetFrameOrigin({m_window->GetFrame().origin.x + shift, m_window->GetFrame().origin.y - shift});
    m_window->MakeKeyAndOrderFront();

    m_instance.AttachView(m_viewWindow);
    FitToView();
    m_instance.SetRequestListener([this](const SHostRequest& request) {
        if (request.subject == SHostRequest::kViewSize)
            FitToView();
    });
}

CEditorWindow::~CEditorWindow() {
    // The listener holds `this`, so it goes first: a request made during the detaching must not
    // reach a window that is being destroyed.
    m_instance.SetRequestListener({});
    m_instance.DetachView();
    m_window->Close();
}

bool CEditorWindow::Poll() {
    // This runs again at each later poll and once more in the destructor, so `DetachView` has to
    // bear being repeated.
    if (!m_window->IsVisible())
        m_instance.DetachView();
    return m_window->IsVisible();
}

void CEditorWindow::FitToView() {
    const Rect rect = m_instance.GetViewRect();
    m_viewWindow.GetPort().Resize(rect.Width(), rect.Height());
    m_window->SetContentSize({static_cast<double>(rect.Width()), static_cast<double>(rect.Height())});
}

} // namespace Quarx::HostApp
