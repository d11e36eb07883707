/*
 * Keeps a list of container views in step with the blank pages of a GTK notebook, so that one
 * index serves both. A selection by the user arrives through the switch-page signal and one by the
 * program through SelectPage; both end in ShowPage, which ignores the index already shown, so the
 * delegate hears of a change once.
 */
#include "platform/ui/TabView.h"

#include "platform/ui/Application.h"
#include "platform/ui/Values.h"
#include "platform/ui/runtime/NativeClass.h"

#include <gtk/gtk.h>

namespace Quarx::Platform {
namespace {

constexpr double kBorderWidth = 1;

} // namespace

QUARX_PLAIN_NATIVE_CLASS(CTabView, "NSTabView", CToolkitView);

/// The notebook only draws the labels and the frame: its own pages are empty, and ours are subviews above them.
CTabView::CTabView() {
    if (!CApplication::Load())
        return;
    SetWidget(gtk_notebook_new());
    g_signal_connect_after(GetWidget(), "switch-page", G_CALLBACK(OnPageSwitched), this);
}

void CTabView::WillDeallocate() {
    RemoveAllPages();
    CToolkitView::WillDeallocate();
}

void CTabView::AddPage(CView& view, std::string_view label) {
    const TRef<CView> page = m_pages.emplace_back(Make<CView>());
    page->SetHidden(true);
    AddSubview(*page);
    page->AddSubview(view);
    if (GetWidget()) {
        GtkWidget* blank = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
        gtk_widget_show(blank);
        gtk_notebook_append_page(GTK_NOTEBOOK(GetWidget()), blank, gtk_label_new(ToValidUTF8(label).c_str()));
    }
    SizeDidChange();
    // Without a notebook no signal would select the first page; where one has already done so,
    // ShowPage ignores the repeat.
    if (GetPageCount() == 1)
        SelectPage(0);
}

void CTabView::RemoveAllPages() {
    // The index and the list are cleared before the notebook's pages go. Removing its current page
    // makes the notebook switch to another, and ShowPage then finds no pages and tells the
    // delegate nothing.
    m_selectedIndex = kNoPage;
    for (const auto& page : std::exchange(m_pages, {})) {
        page->RemoveFromSuperview();
        if (GetWidget())
            gtk_notebook_remove_page(GTK_NOTEBOOK(GetWidget()), 0);
    }
}

void CTabView::SelectPage(int index) {
    if (GetWidget() && index >= 0 && index < GetPageCount())
        gtk_notebook_set_current_page(GTK_NOTEBOOK(GetWidget()), index);
    ShowPage(index);
}

void CTabView::OnPageSwitched(GtkWidget*, GtkWidget*, unsigned index, CTabView* self) {
    self->ShowPage(static_cast<int>(index));
}

void CTabView::ShowPage(int index) {
    if (index < 0 || index >= GetPageCount() || index == m_selectedIndex)
        return;
    // The delegate may drop the last reference to this view during the message.
    const TRef<CTabView> keepAlive(this);
    const TRef<CView> shown = m_pages[index];
    m_selectedIndex = index;
    for (const auto& page : std::vector(m_pages))
        page->SetHidden(page != shown.Get());
    Messages::kDidSelectTab.Send(m_delegate.Get(), this, index);
}

UIRect CTabView::GetContentRect() const {
    int heightAround = 0;
    if (GetWidget())
        gtk_widget_get_preferred_height(GetWidget(), &heightAround, nullptr);
    const UISize size = GetFrame().size;
    // The blank pages add no height, so the notebook's preferred height is that of labels and
    // frame: with 30 of it, a 200 by 150 view leaves 198 by 120.
    return {{kBorderWidth, kBorderWidth},
            {std::max(0.0, size.width - 2 * kBorderWidth), std::max(0.0, size.height - heightAround)}};
}

void CTabView::SizeDidChange() {
    const UIRect content = GetContentRect();
    for (const auto& page : std::vector(m_pages)) {
        page->SetFrame(content);
        for (const auto& view : std::vector(page->GetSubviews()))
            view->SetFrame(page->GetBounds());
    }
}

} // namespace Quarx::Platform
