#include "gui/macos/ViewFunctions.h"

#include "gui/ObjectRegistry.h"
#include "gui/macos/CocoaUtilities.h"
#include "gui/macos/WindowFunctions.h"

namespace Quarx::GUI::OSXGUIUtils {
namespace {

using Core::C2DPoint;
using Core::C2DSize;
using ViewRef = Platform::TRef<Platform::CView>;

bool IsContentView(NativeViewHandle view) {
    return view->GetWindow() && view->GetWindow()->GetContentView() == view;
}

bool StaysInPlace(NativeViewHandle view) {
    if (view->RespondsTo(kShouldNotMoveWhileResize.selector))
        return kShouldNotMoveWhileResize.Send(view);
    return !GetWidgetOfView(view);
}

void ShiftFrame(NativeViewHandle view, double x, double y) {
    const Platform::UIPoint origin = view->GetFrame().origin;
    view->SetFrameOrigin({origin.x + x, origin.y + y});
}

} // namespace

void InvalidateViewRect(NativeViewHandle view, const Core::C2DRectangle& area) {
    if (view)
        view->SetNeedsDisplay(ToCocoaRect(view, area));
}

void InvalidateView(NativeViewHandle view) {
    if (view)
        view->SetNeedsDisplay();
}

C2DPoint GetViewPosition(NativeViewHandle view) {
    if (!view || IsContentView(view))
        return {};
    return GetRectPosition(FromCocoaRect(view->GetSuperview(), view->GetFrame()));
}

void SetViewPosition(NativeViewHandle view, const C2DPoint& position) {
    if (view && !IsContentView(view))
        view->SetFrame(ToCocoaRect(view->GetSuperview(), {position, GetViewSize(view)}));
}

void OffsetView(NativeViewHandle view, const Core::C2DVector& distance) {
    if (!view)
        return;
    const bool yGrowsDownwards = !view->GetSuperview() || view->GetSuperview()->IsFlipped();
    ShiftFrame(view, distance.dx, yGrowsDownwards ? distance.dy : -double(distance.dy));
}

C2DPoint GetViewScreenOrigin(NativeViewHandle view) {
    C2DPoint origin;
    ConvertViewToScreenPosition(view, origin);
    return origin;
}

C2DSize GetViewSize(NativeViewHandle view) {
    return view ? RoundSize(view->GetFrame().size) : C2DSize();
}

Core::C2DRectangle GetViewRect(NativeViewHandle view) {
    return {{}, GetViewSize(view)};
}

void SetViewSize(NativeViewHandle view, const C2DSize& size) {
    if (!view)
        return;
    const ViewRef keepAlive(view);
    const Platform::UISize previous = view->GetFrame().size;
    if (IsContentView(view) || StaysInPlace(view))
        view->SetFrameSize(ToCocoaSize(size));
    else
        view->SetFrame(ToCocoaRect(view->GetSuperview(), {GetViewPosition(view), size}));

    // A widget looks after its subviews itself, when it hears of the new frame.
    if (!GetWidgetOfView(view))
        KeepSubviewsAtTop(view, previous.height);
    // Not by the difference: a listener may have fitted the window to the view already.
    if (IsContentView(view))
        SetWindowSize(view->GetWindow(), GetViewSize(view));
}

void KeepSubviewsAtTop(NativeViewHandle view, double previousHeight) {
    if (!view || view->IsFlipped())
        return;
    const double growth = GetTopRow(view->GetFrame().size.height) - GetTopRow(previousHeight);
    if (growth == 0)
        return;
    for (const ViewRef& subview : std::vector(view->GetSubviews()))
        if (!StaysInPlace(subview.Get()))
            ShiftFrame(subview.Get(), 0, growth);
}

void MarkShouldNotMoveWhileResize(NativeViewHandle view) {
    kSetShouldNotMoveWhileResize.Send(view, true);
}

void SetViewVisible(NativeViewHandle view, bool visible) {
    if (view)
        view->SetHidden(!visible);
}

bool IsViewShown(NativeViewHandle view) {
    return view && !view->IsHiddenOrHasHiddenAncestor();
}

void SetViewEnabled(NativeViewHandle view, bool enabled) {
    Platform::Messages::kSetEnabled.Send(view, enabled);
}

bool IsViewOpaque(NativeViewHandle view) {
    return Platform::Messages::kIsOpaque.Send(view);
}

NativeViewHandle GetParentView(NativeViewHandle view) {
    return view && !IsContentView(view) ? view->GetSuperview() : nullptr;
}

NativeWindowHandle GetViewWindow(NativeViewHandle view) {
    return view ? view->GetWindow() : nullptr;
}

void AddChildView(NativeViewHandle view, NativeViewHandle parent) {
    if (!view || !parent || view->GetSuperview() == parent || parent->IsDescendantOf(*view))
        return;
    const ViewRef keepAlive(view);
    const C2DPoint position = GetViewPosition(view);
    view->RemoveFromSuperview();
    parent->AddSubview(*view);
    SetViewPosition(view, position);
}

void RemoveViewFromSuperview(NativeViewHandle view) {
    const CAutoreleasePool pool;
    if (view)
        view->RemoveFromSuperview();
}

void BringViewToFront(NativeViewHandle view) {
    PlaceViewAbove(view, nullptr);
}

void PlaceViewAbove(NativeViewHandle view, NativeViewHandle sibling) {
    if (view && view->GetSuperview())
        view->GetSuperview()->AddSubview(*view, sibling);
}

void FocusView(NativeViewHandle view) {
    if (const Platform::TRef<Platform::CWindow> window = GetViewWindow(view)) {
        window->MakeFirstResponder(view);
        window->MakeKeyWindow();
    }
}

bool ViewHasFocus(NativeViewHandle view) {
    const NativeWindowHandle window = GetViewWindow(view);
    return window && window->GetFirstResponder() == view && window->IsKeyWindow();
}

bool ViewHitTest(NativeViewHandle view, const C2DPoint& point) {
    return view && view->HitTest(view->ConvertToSuperview(ToCocoaPoint(view, point)));
}

} // namespace Quarx::GUI::OSXGUIUtils
