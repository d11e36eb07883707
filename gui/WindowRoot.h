#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/Ownership.h"
#include "gui/DefaultButtonManager.h"
#include "gui/ObjectState.h"
#include "gui/WidgetInterfaces.h"
#include "gui/WindowInterfaces.h"
#include "gui/input/NativeTargets.h"

namespace Quarx::GUI {

/// [main] The state of a window, and the operations that only read or write its native window. While there is none,
/// values are stored for the one to come.
class CWindowRoot : public virtual IWindow, public CObjectState, protected virtual IWindowProc {
public:
    ~CWindowRoot() override;

    /// Only stored: a native window has no such state.
    void Enable(bool enable) override;
    /// The owner, else the parent window.
    NativeWindowHandle GetParentNativeWindow() const override;
    void Show(bool visible) override;
    bool IsShown() const override;
    void ShowOnTop() override;
    void UpdateZOrder() override;
    bool IsTransparent() const override;
    void SetOpacity(float opacity) override;
    /// A window does not give the keyboard up; another one takes it.
    void SetFocus(bool focused) override;
    bool HasFocus() const override;

    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& distance) override;
    Core::C2DPoint GetPosition() const override;
    /// Keeps the top-left corner.
    void SetSize(const Core::C2DSize& size) override;
    /// (0, 0) while the window is closed, whatever was set.
    Core::C2DSize GetSize() const override;
    Core::C2DSize GetClientSize() const override;
    /// On the screen.
    Core::C2DRectangle GetClientRect() const override;

    void SetTitle(const char* title) override;
    const char* GetTitle() const override;
    CDefaultButtonManager& GetDefaultButtonManager() override { return m_defaultButtonManager; }
    void SetCloseOnEscape(bool closes) override { m_closeOnEscape = closes; }

    NativeWindowHandle GetNativeWindow() const override { return m_nativeWindow; }
    bool HasNativeObject() const override { return m_nativeWindow != nullptr; }
    void Destroy() override;

    Core::IEventProvider& GetNativeDestroyedEvent() const override { return m_nativeDestroyedEvent; }
    Core::IEventProvider& GetUserClosedEvent() const override { return m_userClosedEvent; }
    Core::IEventProvider& GetFrameChangedEvent() const override { return m_frameChangedEvent; }

protected:
    CWindowRoot() = default;

    /// Resizes the window so that its content area has the content widget's size.
    void FitToContent();

    /// Not retained: it releases itself when it closes.
    NativeWindowHandle m_nativeWindow = nullptr;
    mutable Core::CEventProvider m_userClosedEvent;
    mutable Core::CEventProvider m_frameChangedEvent;
    mutable Core::CCharString m_title;
    Core::TOwnership<IWidget> m_contentWidget;
    bool m_closeOnEscape = false;

private:
    CDefaultButtonManager m_defaultButtonManager;
};

} // namespace Quarx::GUI
