/*
 * Makes the editor's borderless child window and hands its key presses to a document window of the
 * application. The handler looks for such a window by visibility, level and title, makes it the
 * key window and sends the event again; other events go to the base class. While that runs,
 * m_forwarding is set.
 */
#include "rtas/MyRTASWindow.h"

#include "gui/macos/EventRecords.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using Quarx::GUI::NativeWindowHandle;
using Quarx::Platform::CApplication;
using NativeWindow = Quarx::Platform::CWindow;

namespace {

/// Never shown. It tells the editors' windows, those of other bundles too, from the host's.
constexpr const char* kEditorWindowTitle = "__DRVCMyRTASWindow";

} // namespace

bool CMyRTASWindow::CreateChildWindow(NativeWindowHandle parent) {
    SetTitle(kEditorWindowTitle);
    if (!CreateNative(nullptr, NativeWindow::StaticClass(), "CGUIWindow", NativeWindow::kBorderless))
        return false;
    GetNativeWindow()->SetExcludedFromWindowsMenu(true);
    SetParentWindow(parent, true);
    return true;
}

void CMyRTASWindow::HandleNativeEvent(const Quarx::GUI::Private::COSXNativeNSEvent& event) {
    Quarx::Platform::CEvent* const key = event.GetNSEvent();
    if (!key || key->type != Quarx::Platform::EEventType::KeyDown)
        return CWindow::HandleNativeEvent(event);

    // A key press that comes back while forwarding finds no document and is dropped, which ends
    // the loop.
    const Quarx::Platform::TRef<NativeWindow> document = m_forwarding ? nullptr : FindDocumentWindow();
    if (!document)
        return;
    // The key may be the host's shortcut for removing this very instance.
    const auto lifetime = WatchLifetime();
    m_forwarding = true;
    document->MakeKeyWindow();
    CApplication::GetShared().SendEvent(*key);
    if (!lifetime.expired())
        m_forwarding = false;
}

NativeWindowHandle CMyRTASWindow::FindDocumentWindow() const {
    for (const NativeWindowHandle window : CApplication::GetShared().GetWindows()) {
        const bool isDocument = window->IsVisible() && window->GetLevel() == NativeWindow::kNormalLevel;
        if (isDocument && !IsSkippedHostWindow(*window))
            return window;
    }
    return nullptr;
}

bool CMyRTASWindow::IsSkippedHostWindow(const NativeWindow& window) const {
    // Documents sit at the normal level, so the level test lets one through only while this window
    // is above that level.
    return window.GetTitle() == kEditorWindowTitle || window.GetLevel() >= GetNativeWindow()->GetLevel();
}
