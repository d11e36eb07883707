#pragma once

#include "gui/WindowBase.h"

namespace Quarx::GUI {

/// [main] A window that makes its own native window, and may do so again after it has closed. A subclass says how in
/// `Create`, and builds its content in its events handler's `OnCreate`.
class CWindow : public CWindowBase, public virtual ICreatableWindow {
public:
    /// Each opens the window with the parent's window as its owner.
    bool CreateForLightWidget(ILightWidget& parent) override;
    bool CreateForWidget(IWidget& parent) override { return Create(parent.GetParentNativeWindow()); }
    bool CreateForWindow(IWindow& parent) override { return Create(parent.GetNativeWindow()); }

    /// Keeps input from all other windows until this one closes. Returns at once when it is not open.
    void RunModal();
    void Center();

    virtual IWidgetEventsTarget& GetEventsHandler() { return m_nativeEventsHandler; }
    virtual IKeyboardTarget& GetKeyboardTarget() { return m_nativeKeyboardTarget; }

protected:
    CWindow();

    /// Makes the native window, in place of an earlier one, with the stored geometry and state. The style is made of
    /// `Platform::CWindow::EStyle`. Answers whether there is one afterwards: not without a display, nor when the events
    /// handler refuses it, nor while the earlier one is still closing.
    bool CreateNative(NativeWindowHandle owner, NativeClassHandle baseClass, const char* className, uint32_t style);
    /// With a title bar and a close button.
    bool CreateNativeWindow(NativeWindowHandle owner);
    /// The same, floating.
    bool CreateNativePanel(NativeWindowHandle owner);
    /// Floating, without a close button.
    bool CreateAsPanel(NativeWindowHandle owner);

    NativeClassHandle CreateNativeClass(NativeClassHandle baseClass, const char* uniqueName) override;
    void OnNativeClosing(const INativeEvent& event) override;
    /// Gets the keys that no view wanted: Escape may close the window, and the rest go to its owner.
    void HandleNativeEvent(const Private::COSXNativeNSEvent& event) override;
    void CanBecomeKeyWindow(const Private::COSXNativeBoolReturnEvent& event) override;
    void EndModal() override;

private:
    bool CreatePanel(NativeWindowHandle owner, uint32_t style);
    void ApplyStoredState(NativeWindowHandle owner);

    CNativeWidgetEventsHandler m_nativeEventsHandler;
    CNativeKeyboardTarget m_nativeKeyboardTarget;
    bool m_forwardingKeyDown = false;
    bool m_forwardingKeyUp = false;
};

} // namespace Quarx::GUI
