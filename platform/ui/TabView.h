#pragma once

#include "platform/ui/ToolkitView.h"

namespace Quarx::Platform {

namespace Messages {
/// To a tab view's delegate, with the tab view and the index of the page that is shown now.
inline constexpr TMessage<void, CObject*, int> kDidSelectTab{"tabView:didSelectTabViewItem:"};
} // namespace Messages

/// [main] Pages under a row of labels, of which one is shown.
class CTabView : public CToolkitView {
public:
    static constexpr int kNoPage = -1;

    static CClass* StaticClass();

    CTabView();

    /// The delegate is retained.
    void SetDelegate(CObject* delegate) { m_delegate = delegate; }

    /// Takes the view from where it is, and fits it to the area under the labels from now on. The first is selected.
    void AddPage(CView& view, std::string_view label);
    /// Releases the views, and tells the delegate nothing.
    void RemoveAllPages();
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }

    /// Ignores an index outside the range.
    void SelectPage(int index);
    int GetSelectedIndex() const { return m_selectedIndex; }

protected:
    void WillDeallocate() override;
    void SizeDidChange() override;

private:
    static void OnPageSwitched(_GtkWidget*, _GtkWidget*, unsigned index, CTabView* self);

    void ShowPage(int index);
    UIRect GetContentRect() const;

    /// A plain view around each page, so that the page's own flag stays as it is while it is out of sight.
    std::vector<TRef<CView>> m_pages;
    TRef<CObject> m_delegate;
    int m_selectedIndex = kNoPage;
};

} // namespace Quarx::Platform
