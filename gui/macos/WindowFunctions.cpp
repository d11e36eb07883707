/*
 * Reads and changes native windows on behalf of callers who count y downward, while a Cocoa frame
 * counts it upward from the bottom-left corner. The functions keep no state: each asks the window
 * afresh and converts on the way in or out. Closing and re-parenting go through SetChildWindow,
 * which also settles the window level.
 */
#include "gui/macos/WindowFunctions.h"

#include "graphics/NativeGeometry.h"
#include "gui/macos/CocoaUtilities.h"
#include "platform/ui/Application.h"

namespace Quarx::GUI::OSXGUIUtils {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using WindowRef = Platform::TRef<Platform::CWindow>;

// Null gives (0, 0), so a window without an owner is measured from the native origin.
Platform::UIPoint OriginOf(NativeWindowHandle window) {
    return window ? window->GetFrame().origin : Platform::UIPoint();
}

} // namespace

C2DSize GetWindowSize(NativeWindowHandle window) {
    return window ? RoundSize(window->GetFrame().size) : C2DSize();
}

void SetWindowSize(NativeWindowHandle window, const C2DSize& size) {
    if (!window)
        return;
    const Platform::UIRect frame = window->GetFrame();
    // The native origin is the bottom edge, so it has to move for the top edge to stay. If
    // GetTopRow leaves whole heights unchanged, growing from 100 to 150 at y 500 gives 500 + 100 -
    // 150 = 450.
    const double y = frame.origin.y + GetTopRow(frame.size.height) - GetTopRow(size.height);
    window->SetFrame({{frame.origin.x, y}, ToCocoaSize(size)});
}

C2DSize GetWindowContentSize(NativeWindowHandle window) {
    return GetWindowContentRect(window).size;
}

Core::C2DRectangle GetWindowContentRect(NativeWindowHandle window) {
    return window ? FromScreenRect(GetMainScreen(), window->GetFrame()) : Core::C2DRectangle();
}

C2DPoint GetWindowTopLeft(NativeWindowHandle window) {
    C2DPoint corner;
    // The corner starts as the window's own (0, 0) and is converted in place.
    ConvertWindowToScreenPosition(window, corner);
    return corner;
}

void SetWindowTopLeft(NativeWindowHandle window, const C2DPoint& position) {
    // The present size is needed because the native call takes the bottom-left corner, which lies
    // one height below the given position.
    if (window)
        window->SetFrameOrigin(ToScreenRect(GetMainScreen(), {position, GetWindowSize(window)}).origin);
}

void OffsetWindow(NativeWindowHandle window, const Core::C2DVector& distance) {
    // Moving down by 10 takes a native y of 300 to 290.
    if (window)
        window->SetFrameOrigin({OriginOf(window).x + distance.dx, OriginOf(window).y - distance.dy});
}

Core::C2DVector GetWindowOffsetFromOwner(NativeWindowHandle window) {
    const Platform::UIPoint own = OriginOf(window);
    const Platform::UIPoint owner = OriginOf(GetOwningWindow(window));
    // The vertical operands are swapped to make down positive: own y 300 under an owner at y 500
    // gives 200.
    return {Graphics::TruncateToInt(own.x - owner.x), Graphics::TruncateToInt(owner.y - own.y)};
}

void ShowNSWindow(NativeWindowHandle window, bool visible) {
    if (window)
        visible ? window->OrderFront() : window->OrderOut();
}

bool IsWindowVisible(NativeWindowHandle window) {
    return window && window->IsVisible();
}

void CloseNSWindow(NativeWindowHandle window) {
    const CAutoreleasePool pool;
    // The reference keeps the window alive while it leaves its parent and closes, since either
    // step may release it. It ends before the pool does.
    if (const WindowRef closing = window) {
        SetChildWindow(window, nullptr);
        closing->Close();
    }
}

void BringWindowToFront(NativeWindowHandle window) {
    if (window)
        window->MakeKeyAndOrderFront();
}

void RaiseWindowLevel(NativeWindowHandle window) {
    if (window)
        window->SetLevel(Platform::CWindow::kScreenSaverLevel);
    BringWindowToFront(window);
}

void MakeKeyWindow(NativeWindowHandle window) {
    if (window)
        window->MakeKeyWindow();
}

NativeWindowHandle GetKeyWindow() {
    return Platform::CApplication::GetShared().GetKeyWindow();
}

void SetWindowAlpha(NativeWindowHandle window, float alpha) {
    if (window)
        window->SetAlpha(alpha);
}

bool IsWindowOpaque(NativeWindowHandle window) {
    return window && window->GetAlpha() == 1;
}

void SetWindowTitle(NativeWindowHandle window, const char* title) {
    if (window)
        window->SetTitle(title ? title : "");
}

void GetWindowTitle(NativeWindowHandle window, Core::CCharString& title) {
    if (window)
        title = window->GetTitle().c_str();
}

NativeWindowHandle GetOwningWindow(NativeWindowHandle window) {
    if (!window)
        return nullptr;
    // Sending a selector that the window does not implement would raise an exception, so it is
    // asked first. Once it answers, its parent window is not consulted.
    return window->RespondsTo(kGetOwningWindow.selector) ? AsNSWindow(kGetOwningWindow.Send(window))
                                                         : window->GetParentWindow();
}

void SetChildWindow(NativeWindowHandle window, NativeWindowHandle parent) {
    // Held because the old parent may have the last reference when it lets the child go. Leaving
    // that parent comes before joining the new one.
    const WindowRef child(window);
    if (child && child->GetParentWindow())
        child->GetParentWindow()->RemoveChildWindow(*child);
    if (child && parent)
        parent->AddChildWindow(*child);
    RaiseToLevelOf(window, parent);
}

void RaiseToLevelOf(NativeWindowHandle window, NativeWindowHandle other) {
    // Levels are only raised: a window at level 0 joins one at 3, but a window at 5 stays there.
    if (window && other && window->GetLevel() < other->GetLevel())
        window->SetLevel(other->GetLevel());
}

} // namespace Quarx::GUI::OSXGUIUtils
