#include "gui/macos/HostWindows.h"

#include "gui/macos/NativeDispatchers.h"
#include "gui/macos/ViewFunctions.h"
#include "gui/macos/WindowFunctions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Values.h"

namespace Quarx::GUI {

using Platform::CApplication;

bool ApplicationLoad() {
    return CApplication::Load();
}

CApplication* GetSharedApplication() {
    return &CApplication::GetShared();
}

NativeWindowHandle CreateCarbonChildWindow(NativeViewHandle parent, const Core::C2DSize& size) {
    if (!parent)
        return nullptr;
    auto child = Platform::CWindow::Create(OSXGUIUtils::ToScreenRect(OSXGUIUtils::GetMainScreen(), {{}, size}),
                                           Platform::CWindow::kBorderless);
    if (child)
        child->SetReleasedWhenClosed(true);
    OSXGUIUtils::SetChildWindow(child.Get(), parent->GetWindow());
    return child.Detach();
}

void SetCarbonWindowSize(NativeWindowHandle child, NativeViewHandle view) {
    OSXGUIUtils::SetWindowSize(child, NativeView::GetSize(view));
    OSXGUIUtils::SetWindowTopLeft(child, OSXGUIUtils::GetViewScreenOrigin(view));
    if (OSXGUIUtils::IsWindowVisible(child))
        child->OrderFront();
}

bool CFStringToCharString(const Platform::CString* string, Core::CCharString& out) {
    if (!string)
        return false;
    const bool valid = string->IsValidUTF8();
    out = valid ? string->GetText().c_str() : "";
    return valid;
}

// A process keeps its flavour for life, so once known it is not asked again. [main]
int GetProcessFlavor() {
    static int flavor = -1;
    if (flavor == -1)
        flavor = CApplication::GetShared().GetProcessInformation("Flavor").value_or(-1);
    return flavor;
}

int GetProcessFlavorKind() {
    const int flavor = GetProcessFlavor();
    return flavor == 2 || flavor == 3 ? flavor - 1 : 0;
}

int GetAppKitVersionIndex() {
    return GetAppKitVersionIndex(CApplication::kKitVersion);
}

int GetAppKitVersionIndex(double versionNumber) {
    constexpr double kFirstVersions[] = {824, 949, 1038, 1138, 1187, 1265, 1343, 1389};
    return static_cast<int>(
        std::ranges::count_if(kFirstVersions, [=](double first) { return versionNumber >= first; }));
}

} // namespace Quarx::GUI
