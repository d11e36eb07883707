/*
 * Holds the state that cells share, while measuring and placing the content are left to derived
 * classes. Limits go through ChangeAndUpdate, which starts an Update only for a new value. The
 * origin and position of the last placement are kept so that a cell can be placed again without
 * involving its parent.
 */
#pragma once

#include "gui/layout/LayoutInterfaces.h"

namespace Quarx::Layout {

/// What all cells share: size, limits, place, visibility, and the way a change travels up the tree.
class CLayoutCell : public virtual ILayoutCell {
public:
    CLayoutCell(const CLayoutCell&) = delete;
    CLayoutCell& operator=(const CLayoutCell&) = delete;

    Core::C2DSize GetSize() const override { return m_size; }
    Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeChanged; }
    void SetSize(const Core::C2DSize& size) override;

    void LayoutAt(const Core::C2DPoint& origin) override;
    // Reuses the origin of the last placement, but the position becomes zero, as LayoutAt passes
    // none.
    void Layout() override { LayoutAt(GetOrigin()); }

    bool HasParent() const override { return m_parent != nullptr; }
    void SetParent(IGroupLayoutCell* parent, ILayoutOptions* options) override;
    void DetachFromParent() override;

    void SetVisible(bool visible) override;
    bool GetVisible() const override { return m_visible; }
    // Asks the ancestors in turn and stops at the first hidden one.
    bool IsVisible() const override { return m_visible && (!m_parent || m_parent->IsVisible()); }

    void EnableLayout(bool enabled) override;
    bool IsLayoutEnabled() const override { return m_layoutEnabled; }
    void Update() override;
    bool EnableEvents(bool enabled) override;

    Core::C2DPoint GetPosition() const override { return m_position; }
    Core::IEventProvider& GetPositionChangedEvent() const override { return m_positionChanged; }

    void SetFixedSize(const Core::C2DSize& size) override;
    void SetFixedHeight(const Core::C2DSize& size) override;
    void SetFixedWidth(const Core::C2DSize& size) override;

    void SetMaxSize(const Core::C2DSize& size) override { ChangeAndUpdate(m_maxSize, size); }
    Core::C2DSize GetMaxSize() const override { return m_maxSize; }
    void SetMinSize(const Core::C2DSize& size) override { ChangeAndUpdate(m_minSize, size); }
    Core::C2DSize GetMinSize() const override { return m_minSize; }

    Core::C2DVector GetOffset() const override { return m_offset; }
    void SetOffset(const Core::C2DVector& offset) override;

protected:
    CLayoutCell() = default;

    /// A fixed extent took a new value.
    virtual void OnSizeChanged();

    /// Every placement stores the origin and the position that it was given.
    void StorePosition(const Core::C2DPoint& position);
    void StoreOrigin(const Core::C2DPoint& origin) { m_origin = origin; }
    Core::C2DPoint GetOrigin() const { return m_origin; }

    bool IsDirty() const { return m_dirty; }
    void ClearDirty() { m_dirty = false; }
    bool IsWidthFixed() const { return m_fixedWidth; }
    bool IsHeightFixed() const { return m_fixedHeight; }

    template <class T>
    void ChangeAndUpdate(T& field, const T& value) {
        // An equal value ends here, so setting the same thing twice does not lay out the tree
        // again.
        if (field == value)
            return;
        field = value;
        Update();
    }

private:
    // Repeats the last placement, for changes that leave the siblings where they are.
    void PlaceAgain() { SetPosition(GetOrigin(), GetPosition()); }
    void StoreFixedSize(const Core::C2DSize& size);
    void RestoreRelativeExtents(const Core::C2DSize& previous);

    Core::C2DVector m_offset;
    Core::C2DPoint m_origin;
    Core::C2DPoint m_position;
    Core::C2DSize m_size;
    // Negative at first, so a new cell has no limits.
    Core::C2DSize m_maxSize{-1, -1};
    Core::C2DSize m_minSize{-1, -1};
    // This and the size below are snapshots taken by EnableEvents, and they mean something only
    // while events are suspended.
    Core::C2DPoint m_positionWhenSuspended;
    Core::C2DSize m_sizeWhenSuspended;
    IGroupLayoutCell* m_parent = nullptr;
    // Points to the copy that the parent keeps, so it must be cleared before the parent drops its
    // entry.
    ILayoutOptions* m_options = nullptr;
    // Mutable because the const getters hand out a non-const reference to it.
    mutable Core::CEventProvider m_sizeChanged;
    mutable Core::CEventProvider m_positionChanged;
    // Set at first, so enabling layout measures a new cell.
    bool m_dirty = true;
    bool m_eventsEnabled = true;
    bool m_layoutEnabled = false;
    bool m_visible = true;
    // Survives an Update that returns early because layout is disabled, so the parent still learns
    // of the change later.
    bool m_visibilityChanged = false;
    bool m_fixedWidth = false;
    bool m_fixedHeight = false;
};

} // namespace Quarx::Layout
