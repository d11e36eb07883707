/*
 * Holds the state that a native widget shares with its view and answers the simple questions
 * inline. The view handle is the centre: HasNativeObject and GetNativeView go by it alone, so both
 * change the moment it is set or cleared. Geometry queries build on one another through virtual
 * calls, so an override in a subclass reaches the queries derived from it unless a call is
 * qualified. The change events are kept here too, and some are protected because code outside this
 * class fires them.
 */
#pragma once

#include "gui/ObjectState.h"
#include "gui/WidgetInterfaces.h"
#include "gui/input/NativeTargets.h"

#include <memory>

namespace Quarx::GUI {

/// [main] The state of a native widget, and the operations that only read or write its view. Without a view, values are
/// stored for the view to come.
class CWidgetRoot : public virtual IWidget, public CObjectState, protected virtual IWindowProc {
public:
    ~CWidgetRoot() override;

    void Enable(bool enable) override;
    void Show(bool visible) override;
    /// True without a view.
    bool IsShown() const override;
    NativeWindowHandle GetParentNativeWindow() const override;
    bool IsTransparent() const override;
    void SetOpacity(float opacity) override;
    void SetFocus(bool focused) override;

    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& distance) override;
    Core::C2DPoint GetPosition() const override;
    // Goes through the virtual call, so a subclass that overrides GetParentViewPosition changes
    // both answers.
    Core::C2DPoint GetPositionInHost() const override { return GetParentViewPosition(); }
    Core::C2DPoint GetParentViewPosition() const override;
    Core::C2DPoint GetScreenPosition() const override;
    /// Keeps the top-left corner.
    void SetSize(const Core::C2DSize& size) override;
    Core::C2DSize GetSize() const override;
    // The qualified call bypasses overrides of GetSize. A subclass whose client area differs must
    // override this method, and GetClientRect then follows.
    Core::C2DSize GetClientSize() const override { return CWidgetRoot::GetSize(); }
    /// At (0, 0).
    Core::C2DRectangle GetClientRect() const override { return {{}, GetClientSize()}; }

    void SetAutoFocus(bool autoFocus) override { m_autoFocus = autoFocus; }
    bool IsAutoFocus() const override { return m_autoFocus; }
    bool IsMouseOver() const override { return m_mouseOver; }
    void SetMouseSensitive(bool sensitive) override { m_mouseSensitive = sensitive; }
    bool IsMouseSensitive() const override { return m_mouseSensitive; }
    bool HitTest(const Core::C2DPoint& point) const override;
    void SetCursor(const ICursor* cursor) override;
    // The pointer is lent, and m_cursor keeps ownership. Null means that no cursor was chosen, and
    // tracking then shows the normal one.
    ICursor* GetCursor() const override { return m_cursor.get(); }

    void InvalidateRect(const Core::C2DRectangle& area) override;
    void Invalidate() override;

    NativeViewHandle GetNativeView() const override { return m_view; }
    bool HasNativeObject() const override { return m_view != nullptr; }
    // Empty hooks, so an override has nothing to call here.
    void OnNativeViewCreated() override {}
    void OnCreate() override {}
    IWidget* GetParentWidget() const override;
    void SetParentWidget(IWidget& parent) override;
    Containers::I2WaysIterator<IWidget>* CreateChildIterator() override;
    void UpdateZOrder() override;
    void PlaceAbove(IWidget& sibling) override;
    bool CanBecomeKeyView() const override;

    /// Never fired by a native widget.
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetMouseMoveEvent() const override { return m_mouseMoveEvent; }
    Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_mouseOverChangedEvent; }
    Core::IEventProvider& GetPositionChangedEvent() const override { return m_positionChangedEvent; }
    Core::IEventProvider& GetWindowChangedEvent() const override { return m_windowChangedEvent; }
    Core::IEventProvider& GetNativeDestroyedEvent() const override { return m_nativeDestroyedEvent; }

protected:
    CWidgetRoot();

    /// Not retained: the superview holds the view, and the view tells the widget when it goes.
    NativeViewHandle m_view = nullptr;
    // Tracking reads this to tell whether a move over a covering view has a hover to end.
    bool m_mouseOver = false;
    // Mutable because the const getters hand out a non-const reference for subscribing.
    mutable Core::CEventProvider m_mouseOverChangedEvent;
    mutable Core::CEventProvider m_positionChangedEvent;
    mutable Core::CEventProvider m_windowChangedEvent;

private:
    std::unique_ptr<ICursor> m_cursor;
    mutable Core::TArgEventProvider<const Core::C2DPoint&> m_mouseMoveEvent;
    bool m_mouseSensitive = true;
    bool m_autoFocus = false;
};

} // namespace Quarx::GUI
