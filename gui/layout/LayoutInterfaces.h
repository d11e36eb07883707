#pragma once

#include "graphics/2DSize.h"
#include "gui/layout/LayoutOptions.h"

namespace Quarx::Layout {

class IGroupLayoutCell;

/// [main] A rectangle in a tree of cells: it takes its size from its content and its place from its parent.
/// SetSize asks for a size, which fixed extents and the limits may overrule; it does not tell the parent.
class ILayoutCell : public virtual Graphics::I2DSize {
public:
    virtual void RemoveAllCells() = 0;

    /// Measures and places the cell and its content, whether or not layout is enabled.
    virtual void LayoutAt(const Core::C2DPoint& origin) = 0;
    /// LayoutAt where the cell is.
    virtual void Layout() = 0;
    /// Recomputes the size from the content, if something changed.
    virtual void Relayout() = 0;
    /// Places the cell and its content. The origin is in the coordinates of the nearest widget; the position is
    /// relative to the parent's content box.
    virtual void SetPosition(const Core::C2DPoint& origin, const Core::C2DPoint& position) = 0;

    virtual bool HasParent() const = 0;
    /// For groups: stores the parent and the options that it keeps for this cell. Neither is owned.
    virtual void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) = 0;
    /// Leaves the parent without being deleted.
    virtual void DetachFromParent() = 0;

    /// A hidden cell takes no room.
    virtual void SetVisible(bool visible) = 0;
    /// The cell's own flag.
    virtual bool GetVisible() const = 0;
    /// The cell's flag and those of all its ancestors.
    virtual bool IsVisible() const = 0;

    /// While layout is disabled, as it is at first, changes wait; enabling it applies them.
    virtual void EnableLayout(bool enabled) = 0;
    virtual bool IsLayoutEnabled() const = 0;
    /// Reacts to any change: measures again, then places the cell again or has the parent do so.
    virtual void Update() = 0;
    /// Suspends the size and position events, or resumes them and fires each once if there is a net change.
    /// Answers the previous state.
    virtual bool EnableEvents(bool enabled) = 0;

    /// Relative to the parent's content box.
    virtual Core::C2DPoint GetPosition() const = 0;
    virtual Core::IEventProvider& GetPositionChangedEvent() const = 0;

    /// A fixed extent ignores SetSize from then on, but not the limits.
    virtual void SetFixedSize(const Core::C2DSize& size) = 0;
    virtual void SetFixedHeight(const Core::C2DSize& size) = 0;
    virtual void SetFixedWidth(const Core::C2DSize& size) = 0;

    /// A negative component means no limit. The minimum wins over a smaller maximum.
    virtual void SetMaxSize(const Core::C2DSize& size) = 0;
    virtual Core::C2DSize GetMaxSize() const = 0;
    virtual void SetMinSize(const Core::C2DSize& size) = 0;
    virtual Core::C2DSize GetMinSize() const = 0;

    /// Moves the cell from where its parent places it, without affecting its siblings.
    virtual Core::C2DVector GetOffset() const = 0;
    virtual void SetOffset(const Core::C2DVector& offset) = 0;
};

/// A cell with children.
class IGroupLayoutCell : public virtual ILayoutCell {
public:
    /// Inserts at the insertion point. Answers the group's copy of the options, which it follows from then on, or
    /// null when the cell was not added. A cell that is not owned must be removed before it is destroyed, unless
    /// the group is not used again.
    virtual ILayoutOptions* AddCell(ILayoutCell* cell, const CLayoutOptions& options, bool owned) = 0;
    /// Also moves the insertion point to the end.
    virtual void RemoveCell(ILayoutCell* cell, bool deleteIfOwned) = 0;
    /// Null inserts at the front.
    virtual void SetInsertAfter(ILayoutCell* cell) = 0;
    virtual ILayoutCell* GetInsertAfter() const = 0;

    /// An automatic extent follows the content; any other is that of the explicit size.
    virtual void SetAutoWidth(bool automatic) = 0;
    virtual void SetAutoHeight(bool automatic) = 0;
    virtual void SetExplicitSize(const Core::C2DSize& size) = 0;

    /// Where the content sits when the cell is larger.
    virtual void SetInternalAlign(Core::Align::EHAlign horizontal, Core::Align::EVAlign vertical) = 0;
    virtual void SetInternalHAlign(Core::Align::EHAlign alignment) = 0;
    virtual Core::Align::EHAlign GetInternalHAlign() const = 0;
    virtual void SetInternalVAlign(Core::Align::EVAlign alignment) = 0;
    virtual Core::Align::EVAlign GetInternalVAlign() const = 0;

    /// Each margin applies on both sides.
    virtual void SetHMargin(int margin) = 0;
    virtual int GetHMargin() const = 0;
    virtual void SetVMargin(int margin) = 0;
    virtual int GetVMargin() const = 0;
};

} // namespace Quarx::Layout
