#pragma once

#include "gui/WindowRoot.h"

namespace Quarx::GUI {

struct UIThreadBinding;

namespace Private {
class COSXNativeBoolReturnEvent;
class COSXNativeNSEvent;
} // namespace Private

/// [main] What every window shares, whether it made its native window or adopted it: the run-time class and
/// notifications, the owner, the content widget, timers and an invoker on the window's thread, and the closing.
class CWindowBase : public CWindowRoot {
public:
    /// Closes the native window without firing the closed event.
    ~CWindowBase() override;

    void Destroy() override;
    System::ITimerProvider& GetTimerProvider() override;
    System::IThreadInvoker& GetThreadInvoker() override;

    IWidget* GetContentWidget() const override;
    void SetContentWidget(IWidget& widget, bool owned) override;

    void SetOwnerWindow(NativeWindowHandle owner) override { SetParentWindow(owner, false); }
    /// As a child, the window stays above the other and moves with it; otherwise it closes with it. Either way it is
    /// raised to the other's level. Null ends both ties.
    virtual void SetParentWindow(NativeWindowHandle parent, bool asChild);
    virtual NativeWindowHandle GetParentWindow() const;

protected:
    CWindowBase();

    void CallDefaultProc(const INativeEvent& event) override;

    NativeClassHandle GetNativeBaseClass() const { return m_baseClass; }
    /// The class that `name` stands for over the base class, which becomes this window's.
    NativeClassHandle GetOrCreateNativeClass(NativeClassHandle baseClass, const char* name);
    /// Allocates that class and adds its methods and variables. An override adds to what its base answers.
    virtual NativeClassHandle CreateNativeClass(NativeClassHandle baseClass, const char* uniqueName);

    virtual void OnNativeWindowCreated();
    virtual void AttachNativeObservers();
    virtual void DetachNativeObservers();
    /// Cuts the way from the native window back to this object.
    virtual void UnlinkFromWindow();
    /// Leaves the object without a native window, and does nothing to that window.
    void ForgetWindow();

    // What the native window's methods call. Unless overridden, they do what it would have done by itself.
    /// The common end of a native window, whoever closes or deallocates it.
    virtual void OnNativeWillClose(const INativeEvent& event);
    /// Stops the timers and drops the pending commands.
    virtual void OnNativeClosing(const INativeEvent& event);
    virtual void OnNativeKeyEvent(const Private::COSXNativeNSEvent& event);
    virtual void HandleNativeEvent(const Private::COSXNativeNSEvent& event);
    virtual void OnResized() {}
    virtual void OnMoved() {}
    virtual void AcceptsFirstResponder(const Private::COSXNativeBoolReturnEvent& event);
    virtual void CanBecomeKeyWindow(const Private::COSXNativeBoolReturnEvent& event);
    virtual void EndModal() {}

private:
    struct NativeMethods;

    void HandleFrameChange(bool resized);

    NativeClassHandle m_baseClass = nullptr;
    NativeWindowHandle m_observedOwner = nullptr;
    std::unique_ptr<UIThreadBinding> m_thread;
    Core::CConnection m_contentSizeConnection;
    bool m_userAskedToClose = false;
    bool m_isClosing = false;
};

} // namespace Quarx::GUI
