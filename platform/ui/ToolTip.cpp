/*
 * Links tooltip rectangles to views and finds the text for a pointer position. An area and its
 * view refer to each other from Add until Remove, which the view also calls when it is
 * deallocated. Find goes through the tree depth first, so a subview's tip wins over its parent's.
 */
#include "platform/ui/ToolTip.h"

#include "platform/ui/Values.h"
#include "platform/ui/View.h"
#include "platform/ui/runtime/NativeClass.h"

namespace Quarx::Platform {

QUARX_PLAIN_NATIVE_CLASS(CToolTipArea, "NSToolTipArea", CObject);

TRef<CToolTipArea> CToolTipArea::Add(CView& view, const UIRect& rect, CObject& owner) {
    auto area = Make<CToolTipArea>();
    area->m_view = &view;
    area->m_rect = rect;
    area->m_owner = &owner;
    view.m_toolTipAreas.push_back(area);
    return area;
}

void CToolTipArea::Remove() {
    // The view's list may hold the last reference, and erasing that would destroy the area during
    // its own call.
    const TRef<CToolTipArea> keepAlive(this);
    if (m_view)
        std::erase(std::exchange(m_view, nullptr)->m_toolTipAreas, this);
}

std::optional<CToolTipArea::Tip> CToolTipArea::Find(CView& view, UIPoint locationInWindow) {
    if (view.IsHidden() || !view.GetVisibleRectInWindow().Contains(locationInWindow))
        return {};
    // Counted copies, because owners are asked during the loop and may change the view's lists.
    const std::vector<TRef<CView>> subviews = view.GetSubviews();
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview)
        if (std::optional<Tip> tip = Find(**subview, locationInWindow))
            return tip;

    // Collected in reverse, so that of areas of equal size the one added last is asked first.
    std::vector<TRef<CToolTipArea>> areas;
    std::copy_if(view.m_toolTipAreas.rbegin(), view.m_toolTipAreas.rend(), std::back_inserter(areas),
                 [&](const auto& area) { return view.ConvertToWindow(area->m_rect).Contains(locationInWindow); });
    std::ranges::stable_sort(areas, {},
                             [](const auto& area) { return area->m_rect.size.width * area->m_rect.size.height; });
    for (const auto& area : areas) {
        const CString* text =
            As<CString>(kStringForToolTip.Send(area->m_owner.Get(), &view, view.ConvertFromWindow(locationInWindow)));
        if (text && !text->GetText().empty())
            return Tip{text->GetText(), view.ConvertToWindow(area->m_rect)};
    }
    return {};
}

} // namespace Quarx::Platform
