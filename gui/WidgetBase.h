#pragma once

#include "gui/WidgetRoot.h"
#include "platform/ui/runtime/Object.h"

namespace Quarx::Platform {
class CTrackingArea;
}

namespace Quarx::GUI {

struct UIThreadBinding;

namespace Private {
class COSXNativeBoolReturnEvent;
class COSXNativeHitTestEvent;
class COSXNativeNSEvent;
} // namespace Private

/// [main] What every native widget shares, whether it made its view or adopted it: the view's run-time class, the
/// tracking of frame, pointer and focus, timers and an invoker on the view's thread, and the view's end.
class CWidgetBase : public CWidgetRoot {
public:
    /// Removes the view without telling the events handler.
    ~CWidgetBase() override;

    void Destroy() override;
    System::ITimerProvider& GetTimerProvider() override;
    System::IThreadInvoker& GetThreadInvoker() override;
    /// [any]
    bool IsUIThread() const;

    /// Whether the view is the first responder of its window, key or not.
    bool HasFocus() const override { return m_hasFocus; }
    void SetCanBecomeKeyView(bool canBecome) override { m_canBecomeKeyView = canBecome; }

    void InvalidateRect(const Core::C2DRectangle& area) override;
    void Invalidate() override;
    void SetDeferredRedraw(bool deferred) override { m_deferredRedraw = deferred; }
    /// Draws the dirty areas at once.
    void RedrawNow();

protected:
    CWidgetBase();

    void CallDefaultProc(const INativeEvent& event) override;

    NativeClassHandle GetNativeBaseClass() const { return m_baseClass; }
    /// The class that `name` stands for over the base class, which becomes this widget's.
    NativeClassHandle GetOrCreateViewClass(NativeClassHandle baseClass, const char* name);
    /// Allocates that class and adds its methods and variables. An override adds to what its base answers.
    virtual NativeClassHandle SetUpNativeViewClass(NativeClassHandle baseClass, const char* uniqueName);

    void BindToCurrentThread();
    virtual void AttachNativeObservers();
    virtual void DetachNativeObservers();
    /// Cuts the way from the view back to this widget. Subclasses clear variables of their own here.
    virtual void UnlinkFromView();
    /// Leaves the widget without a view, and does nothing to the view.
    void ForgetView();

    /// Takes the frame as it is now for the one that later changes are measured against.
    void RememberFrame();
    /// Keeps the subviews at the top, then tells the hook and the listeners.
    void HandleFrameChange();
    /// Clears the mouse-over state, if it is set, and tells the hook and the listeners.
    void EndMouseOver(const Private::COSXNativeNSEvent& event);

    // What the view's methods call. Unless overridden, they do what the view would have done by itself.
    virtual void OnNativeViewDealloc(const INativeEvent& event);
    /// The view is going, by `Destroy` or by its deallocation.
    virtual void OnNativeDestroy(const INativeEvent& event);
    virtual void HandleNativeEvent(const Private::COSXNativeNSEvent& event);
    virtual void OnTrackingEvent(const Private::COSXNativeNSEvent&) {}
    virtual void OnMouseOverEnded(const Private::COSXNativeNSEvent&) {}
    virtual void OnNativeFrameChanged() {}
    virtual void OnHitTest(const Private::COSXNativeHitTestEvent& event);
    virtual void OnAcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event);
    virtual void OnBecomeFirstResponder(const Private::COSXNativeBoolReturnEvent& event);
    virtual void OnResignFirstResponder(const Private::COSXNativeBoolReturnEvent& event);
    virtual void OnSetEnabled(const IEnableEvent&) {}

private:
    friend struct WidgetViewMethods;

    /// Tells the listeners and the hook that the view is going. False when one of them deleted the widget.
    bool AnnounceEndOfView(const INativeEvent& event);
    void PostRedraw();

    NativeClassHandle m_baseClass = nullptr;
    Platform::TRef<Platform::CObject> m_trackingOwner;
    Platform::TRef<Platform::CTrackingArea> m_trackingArea;
    Core::C2DSize m_lastSize;
    Core::C2DPoint m_lastPosition;
    Core::TCommand<CWidgetBase> m_redrawCommand{this, &CWidgetBase::RedrawNow};
    std::unique_ptr<UIThreadBinding> m_thread;
    bool m_hasFocus = false;
    bool m_canBecomeKeyView = false;
    bool m_shouldNotMoveWhileResize = false;
    bool m_deferredRedraw = false;
    bool m_redrawPending = false;
    bool m_viewIsEnding = false;
};

} // namespace Quarx::GUI
