#pragma once

#include "foundation/core/Value.h"
#include "gui/WidgetInterfaces.h"

#include <functional>
#include <iterator>
#include <memory>

namespace Quarx::Graphics {
class I2DGraphics;
}

namespace Quarx::GUI {

class IKeyboardTarget;
class IMouseTarget;

/// [main] Knows which light widget of a tree has the keyboard focus and which has captured the mouse.
class IInputManager {
public:
    virtual ~IInputManager() = default;

    /// Null for none. Answers the widget that had the focus.
    virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
    virtual ILightWidget* GetFocus() const = 0;
    /// Null for none. Answers the widget that had the capture.
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    virtual ILightWidget* GetCapture() const = 0;
    virtual bool IsCaptured(const ILightWidget* widget) const = 0;

    /// The widget leaves the tree: it is no longer focused, hovered or captured, and is told nothing.
    virtual void Forget(const ILightWidget& widget) = 0;
};

/// What a walk over a widget's children calls for each child, answering whether the walk goes on.
class ILightChildVisitor {
public:
    virtual bool Visit(const ILightWidget& child) = 0;

protected:
    ~ILightChildVisitor() = default;
};

/// A child visitor that calls a function it refers to, so that a walk allocates nothing for its visitor.
template <class Function>
class TLightChildVisitor final : public ILightChildVisitor {
public:
    explicit TLightChildVisitor(Function& function) : m_function(function) {}

    bool Visit(const ILightWidget& child) override { return m_function(child); }

private:
    Function& m_function;
};

/// [main] A widget without a view of its own. Light widgets form a tree that one native widget, the host, draws and
/// feeds with input. A widget's size is that of its graphics.
class ILightWidget : public virtual IWidgetBase {
public:
    /// Fires the position event of the widget and of all below it.
    virtual void NotifyPositionChanged() = 0;

    /// Those of the tree's root, or null.
    virtual IWidget* GetHostWidget() const = 0;
    virtual IInputManager* GetInputManager() const = 0;
    /// Makes the widget a root, which is expected to stay at (0, 0). Neither argument is owned.
    virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;

    virtual ILightWidget* GetParent() const = 0;
    /// Leaves the present parent or host, and joins the new parent if there is one.
    virtual void SetParent(ILightWidget* parent, bool owned) = 0;
    /// Puts the child on top. For a child that is there already only the ownership changes.
    virtual void AddChild(ILightWidget* child, bool owned) = 0;
    /// Never deletes. Answers whether the child was owned, in which case it is the caller's now.
    virtual bool RemoveChild(ILightWidget* child) = 0;
    /// Deletes the owned children.
    virtual void RemoveAllChildren() = 0;
    /// Walks the children in drawing order, the topmost last. The caller deletes the iterator.
    virtual Containers::I2WaysIterator<ILightWidget>* CreateChildIterator() const = 0;
    /// Visits the children in drawing order, the topmost last, until the visitor answers false. Allocates nothing.
    virtual void VisitChildren(ILightChildVisitor& visit) const = 0;

    /// What the widget itself looks like.
    virtual Graphics::I2DGraphics& GetGraphics() = 0;
    virtual const Graphics::I2DGraphics& GetGraphicsConst() const = 0;
    /// The widget with its descendants, its opacity and its buffering.
    virtual Graphics::I2DGraphics& GetRecursiveGraphics() = 0;

    /// Where the host sends the widget's input. Positions are in the widget's own coordinates.
    virtual IKeyboardTarget& GetKeyboardTarget() = 0;
    virtual IMouseTarget& GetMouseTarget() = 0;

    virtual const Core::TIConstValue<EWidgetState>& GetStateValue() const = 0;

    /// A buffered widget keeps its picture in a bitmap, and draws it anew only after an invalidation.
    virtual void SetBuffered(bool buffered) = 0;
    virtual bool IsBuffered() const = 0;

private:
    // What the widgets of a tree ask of each other.
    friend class CLightWidget;

    virtual void RaiseChild(ILightWidget& child) = 0;
    /// Visits the children drawn on top of that one, bottom first, until the visitor answers false.
    virtual void VisitChildrenAbove(const ILightWidget& child, ILightChildVisitor& visit) const = 0;
    virtual void DiscardCachedPictures() = 0;
    virtual void OnLeavingTree(IInputManager& inputManager) = 0;
};

/// The children of a light widget for a range-based loop, in drawing order. The loop must not remove any.
class CLightChildren {
public:
    class CPosition {
    public:
        explicit CPosition(Containers::I2WaysIterator<ILightWidget>& iterator) : m_iterator(iterator) {}

        ILightWidget& operator*() const { return m_iterator.Get(); }
        void operator++() { m_iterator.Next(); }
        bool operator==(std::default_sentinel_t) const { return m_iterator.IsEnd(); }

    private:
        Containers::I2WaysIterator<ILightWidget>& m_iterator;
    };

    explicit CLightChildren(const ILightWidget& parent) : m_iterator(parent.CreateChildIterator()) {}

    CPosition begin() const {
        m_iterator->First();
        return CPosition(*m_iterator);
    }
    std::default_sentinel_t end() const { return {}; }

private:
    std::unique_ptr<Containers::I2WaysIterator<ILightWidget>> m_iterator;
};

/// The widget's area in its parent's coordinates.
inline Core::C2DRectangle GetBounds(const ILightWidget& widget) {
    return {widget.GetPosition(), widget.GetSize()};
}

/// The part of the widget that its ancestors do not cut off, in the host's coordinates.
Core::C2DRectangle GetVisibleRectangle(const ILightWidget& widget);

/// Creates a widget or window inside the light widget's host, moved by the light widget's position there.
/// False without a host.
template <class Object>
bool CreateOverLightWidget(Object& object, const ILightWidget& widget) {
    IWidget* host = widget.GetHostWidget();
    if (!host)
        return false;
    object.Move(Core::C2DVector(widget.GetPositionInHost()));
    return static_cast<IChildCreate&>(object).CreateForWidget(*host);
}

} // namespace Quarx::GUI
