#include "gui/controls/ScrollablePane.h"

#include "gui/macos/CocoaUtilities.h"
#include "platform/ui/ScrollView.h"

namespace Quarx::GUI::Widgets {

using Platform::CScrollView;

CScrollablePane::CScrollablePane()
    : CMouseTarget(&CWidget::GetMouseTarget()), CKeyboardTarget(&CWidget::GetKeyboardTarget()) {
}

CScrollView* CScrollablePane::GetScrollView() const {
    return Platform::As<CScrollView>(GetNativeView());
}

bool CScrollablePane::DoCreateForWidget(IWidget& parent) {
    if (!CreateNativeView(parent.GetNativeView(), CScrollView::StaticClass(), "CScrollablePane"))
        return false;
    CScrollView& view = *GetScrollView();
    view.SetClipView(*Platform::Make<Platform::CView>(OSXGUIUtils::GetFlippedClass(view.GetClipView().GetClass())));
    ApplyLineScroll();
    return true;
}

void CScrollablePane::SetContent(IWidget* content, bool owned) {
    m_content.Set(content, owned);
    if (CScrollView* view = GetScrollView())
        view->SetDocumentView(content ? content->GetNativeView() : nullptr);
}

void CScrollablePane::SetHasVerticalScroller(bool has) {
    if (CScrollView* view = GetScrollView())
        view->SetHasScroller(CScrollView::kVertical, has);
}

bool CScrollablePane::HasVerticalScroller() const {
    return GetScrollView() && GetScrollView()->HasScroller(CScrollView::kVertical);
}

void CScrollablePane::SetHasHorizontalScroller(bool has) {
    if (CScrollView* view = GetScrollView())
        view->SetHasScroller(CScrollView::kHorizontal, has);
}

bool CScrollablePane::HasHorizontalScroller() const {
    return GetScrollView() && GetScrollView()->HasScroller(CScrollView::kHorizontal);
}

void CScrollablePane::SetVerticalLineScroll(int pixels) {
    m_verticalLineScroll = pixels;
    ApplyLineScroll();
}

void CScrollablePane::SetHorizontalLineScroll(int pixels) {
    m_horizontalLineScroll = pixels;
    ApplyLineScroll();
}

void CScrollablePane::ApplyLineScroll() {
    if (const CScrollView* view = GetScrollView()) {
        view->GetScroller(CScrollView::kHorizontal).SetLineStep(m_horizontalLineScroll);
        view->GetScroller(CScrollView::kVertical).SetLineStep(m_verticalLineScroll);
    }
}

} // namespace Quarx::GUI::Widgets
