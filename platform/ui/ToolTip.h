#pragma once

#include "platform/ui/Geometry.h"
#include "platform/ui/runtime/Message.h"

#include <optional>

namespace Quarx::Platform {

class CView;

/// Asked of a tooltip area's owner, with the view and the pointer in its coordinates, each time that the tooltip is
/// about to show. Answers a CString, which stays the owner's, or null for no tooltip.
inline constexpr TMessage<CObject*, CObject*, UIPoint> kStringForToolTip{"view:stringForToolTip:point:userData:"};

/// [main] A part of a view that shows a tooltip when the pointer rests on it.
class CToolTipArea : public CObject {
public:
    struct Tip {
        std::string text;
        /// In window coordinates.
        UIRect area;
    };

    static CClass* StaticClass();

    /// The rectangle is in the view's coordinates. The view retains the area, and the area its owner.
    static TRef<CToolTipArea> Add(CView& view, const UIRect& rect, CObject& owner);
    /// The view may have gone first.
    void Remove();

    /// The tooltip for a pointer over the view or its subviews. Views are asked from front to back, and the areas of
    /// one view from small to large, until there is a text that is not empty.
    static std::optional<Tip> Find(CView& view, UIPoint locationInWindow);

private:
    friend class CView;

    CView* m_view = nullptr;
    UIRect m_rect;
    TRef<CObject> m_owner;
};

} // namespace Quarx::Platform
