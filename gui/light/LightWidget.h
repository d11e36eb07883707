#pragma once

#include "foundation/core/Connection.h"
#include "gui/input/KeyboardTarget.h"
#include "gui/input/MouseTarget.h"
#include "gui/light/LightWidgetInterface.h"

#include <list>
#include <unordered_map>
#include <vector>

namespace Quarx::GUI {

struct SLightCover;

/// The base of every light widget. A concrete widget supplies GetGraphics, calls ConnectGraphics at the end of its
/// constructor and DisconnectGraphics at the start of its destructor, and answers its controls, if it takes input,
/// from GetUserMouseTarget and GetUserKeyboardTarget. A control may delete its widget while it handles an event.
class CLightWidget : public virtual ILightWidget {
public:
    /// Leaves the parent and deletes the owned children.
    ~CLightWidget() override;
    CLightWidget(const CLightWidget&) = delete;
    CLightWidget& operator=(const CLightWidget&) = delete;

    bool IsEnabled() const override { return m_enabled; }
    Core::IEventProvider& GetEnabledChangedEvent() const override { return m_enabledChanged; }
    /// Asks for no redraw: graphics that show the state listen to GetStateValue.
    void Enable(bool enabled) override;

    Core::C2DSize GetSize() const override;
    void SetSize(const Core::C2DSize& size) override;
    /// The base class never fires this event: to follow the size, listen to the graphics.
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChanged; }
    Core::C2DSize GetWidgetSize() const { return GetSize(); }
    void SetWidgetSize(const Core::C2DSize& size) { SetSize(size); }
    Core::IEventProvider& GetWidgetSizeChangedEvent() const { return m_sizeChanged; }

    NativeWindowHandle GetParentNativeWindow() const override;
    void Show(bool visible) override;
    bool IsVisible() const override { return m_visible; }
    /// Looks at the widget's own flag and at the host, not at the ancestors between them.
    bool IsShown() const override;
    Core::IEventProvider& GetVisibleChangedEvent() const override { return m_visibleChanged; }

    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DVector& distance) override { SetPosition(m_position + distance); }
    Core::C2DPoint GetPosition() const override { return m_position; }
    Core::C2DPoint GetPositionInHost() const override;
    Core::IEventProvider& GetPositionChangedEvent() const override { return m_positionChanged; }
    void NotifyPositionChanged() override;
    /// Of the top-left corner; (0, 0) without a host.
    Core::C2DPoint GetScreenPosition() const;
    /// Without a host the point stays as it is.
    void PointToScreen(Core::C2DPoint& point) const;
    void UpdateZOrder() override;

    bool IsTransparent() const override;
    /// Stores any value but NaN.
    void SetOpacity(float opacity) override;
    float GetOpacity() const override { return m_opacity; }
    Core::IEventProvider& GetOpacityChangedEvent() const override { return m_opacityChanged; }

    void SetFocus(bool focused) override;
    bool HasFocus() const override;
    Core::IEventProvider& GetFocusChangedEvent() const override { return m_focusChanged; }
    void SetAutoFocus(bool autoFocus) override;
    bool IsAutoFocus() const override { return m_autoFocus; }

    bool IsMouseOver() const override { return m_mouseOver; }
    /// Asks the widget's own graphics, not its children.
    bool HitTest(const Core::C2DPoint& point) const override;
    Core::TIArgEventProvider<const Core::C2DPoint&>& GetMouseMoveEvent() const override { return m_mouseMoved; }
    Core::IEventProvider& GetMouseOverChangedEvent() const override { return m_mouseOverChanged; }
    void SetMouseSensitive(bool sensitive) override { m_mouseSensitive = sensitive; }
    bool IsMouseSensitive() const override { return m_mouseSensitive; }
    void SetCursor(const ICursor* cursor) override;
    ICursor* GetCursor() const override { return m_cursor.get(); }

    /// What opaque siblings cover is cut from the area on its way to the host.
    void InvalidateRect(const Core::C2DRectangle& area) override;
    void Invalidate() override { InvalidateRect({{}, GetSize()}); }
    /// Both fire for every invalidation of a shown widget, covered or not.
    Core::IEventProvider& GetInvalidatedEvent() const { return m_invalidated; }
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateRectEvent() const { return m_areaInvalidated; }

    IWidget* GetHostWidget() const override { return m_parent ? m_parent->GetHostWidget() : m_host; }
    IInputManager* GetInputManager() const override { return m_parent ? m_parent->GetInputManager() : m_inputManager; }
    void SetHost(IWidget* host, IInputManager* inputManager) override;
    ILightWidget* GetParent() const override { return m_parent; }
    void SetParent(ILightWidget* parent, bool owned) override;
    void AddChild(ILightWidget* child, bool owned) override;
    bool RemoveChild(ILightWidget* child) override;
    void RemoveAllChildren() override;
    Containers::I2WaysIterator<ILightWidget>* CreateChildIterator() const override;
    void VisitChildren(ILightChildVisitor& visit) const override;

    const Graphics::I2DGraphics& GetGraphicsConst() const override;
    Graphics::I2DGraphics& GetRecursiveGraphics() override;
    void SetBuffered(bool buffered) override;
    bool IsBuffered() const override;

    IKeyboardTarget& GetKeyboardTarget() override;
    IMouseTarget& GetMouseTarget() override;
    Core::TIArgEventProvider<const IEvent&>& GetInputEvent() const override { return m_input; }
    const Core::TIConstValue<EWidgetState>& GetStateValue() const override { return m_state; }

    /// Where the widget's input goes. The base's targets ignore it, and serve as the end of a chain of controls.
    virtual IKeyboardTarget& GetUserKeyboardTarget() { return m_inertKeyboardTarget; }
    virtual IMouseTarget& GetUserMouseTarget() { return m_inertMouseTarget; }

    class COpaqueCache;
    struct SCacheComposition;

protected:
    CLightWidget();

    /// Starts following the graphics' invalidations and size.
    void ConnectGraphics();
    /// From here on the base class does not touch the graphics.
    void DisconnectGraphics();

private:
    class CRecursiveGraphics;
    class CLightMouseTarget;
    class CLightKeyboardTarget;
    using Child = Core::TOwnership<ILightWidget>;

    void RaiseChild(ILightWidget& child) override;
    void VisitChildrenAbove(const ILightWidget& child, ILightChildVisitor& visit) const override;
    void DiscardCachedPictures() override;
    void OnLeavingTree(IInputManager& inputManager) override;

    /// [any] Counts the changes that can alter what covers a widget or what its parent draws of it.
    static uint64_t GetTreeGeneration();

    std::list<Child>::iterator FindChild(const ILightWidget* child);
    void VisitChildrenFrom(std::list<Child>::const_iterator entry, ILightChildVisitor& visit) const;
    Core::C2DRectangle GetUncoveredAreaInParent(const Core::C2DRectangle& area) const;
    /// Whether the child and its descendants are sure to paint over the whole area, which lies in the child's parent
    /// as do the child's bounds and the clip.
    static bool HidesArea(const ILightWidget& child, const Core::C2DRectangle& area, const Core::C2DRectangle& clip);
    /// False where the widgets above are too many to list.
    bool ListCovers() const;
    void OnGraphicsResized();
    void SetMouseOver(bool mouseOver);
    void UpdateState();

    /// Gives an event to a user target, then to the input event's listeners. Answers whether the widget still lives.
    template <class Target, class Event>
    bool Relay(Target& target, void (Target::*handler)(const Event&), const Event& event) {
        const Core::CLifetime::Watcher self = m_lifetime.Watch();
        (target.*handler)(event);
        if (!self.expired())
            m_input.Notify(event);
        return !self.expired();
    }

    // The list in drawing order, and where each child stands in it, so that a child is found whatever their number.
    std::list<Child> m_children;
    std::unordered_map<const ILightWidget*, std::list<Child>::iterator> m_childEntries;
    ILightWidget* m_parent = nullptr;
    IWidget* m_host = nullptr;
    IInputManager* m_inputManager = nullptr;

    Core::C2DPoint m_position;
    Core::C2DSize m_lastGraphicsSize;
    float m_opacity = 1;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_mouseSensitive = true;
    bool m_mouseOver = false;
    bool m_autoFocus = false;
    bool m_graphicsGone = false;
    // Invalidations of the widget's own drawing, and of the widget with its descendants: what an opaque cache that
    // holds their pixels compares to see that they are unchanged.
    uint32_t m_ownInvalidations = 0;
    uint32_t m_invalidations = 0;
    Core::TValue<EWidgetState> m_state{kNormal};
    std::unique_ptr<ICursor> m_cursor;

    mutable Core::CEventProvider m_visibleChanged;
    mutable Core::CEventProvider m_enabledChanged;
    mutable Core::CEventProvider m_sizeChanged;
    mutable Core::CEventProvider m_positionChanged;
    mutable Core::CEventProvider m_opacityChanged;
    mutable Core::CEventProvider m_focusChanged;
    mutable Core::CEventProvider m_mouseOverChanged;
    mutable Core::CEventProvider m_invalidated;
    mutable Core::TArgEventProvider<const Core::C2DRectangle&> m_areaInvalidated;
    mutable Core::TArgEventProvider<const Core::C2DPoint&> m_mouseMoved;
    mutable Core::TArgEventProvider<const IEvent&> m_input;

    CKeyboardTarget m_inertKeyboardTarget;
    CMouseTarget m_inertMouseTarget;
    std::unique_ptr<CLightKeyboardTarget> m_keyboardTarget;
    std::unique_ptr<CLightMouseTarget> m_mouseTarget;
    std::unique_ptr<CRecursiveGraphics> m_recursiveGraphics;

    // The widgets above this one that may cover a part of it, in the order they are looked at, and the count of the
    // changes to the widgets' trees that they hold for.
    mutable std::vector<SLightCover> m_covers;
    enum class ECoversState : uint8_t { Walked, Listed, TooMany };
    mutable uint64_t m_coversGeneration = 0;
    mutable ECoversState m_coversState = ECoversState::Walked;

    Core::CConnection m_graphicsInvalidated;
    Core::CConnection m_graphicsResized;
    Core::CLifetime m_lifetime;
};

} // namespace Quarx::GUI
