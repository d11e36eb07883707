#pragma once

#include "gui/Widget.h"

namespace Quarx::Platform {
class CTabView;
}

namespace Quarx::GUI::Widgets {

/// [main] The system's tab view, whose pages are native widgets.
class CTabWidget : public CWidget {
public:
    CTabWidget();
    ~CTabWidget() override;

    /// Creates the page if it has no view, and fits it to the area under the labels. The page is not owned, and the
    /// first one is selected. Nothing happens before this widget has its view. The last argument is not used.
    void AddTab(CWidget& page, const char* label, int = 0);
    /// The pages lose their views.
    void RemoveAllTabs();

    /// An index without a page is only stored.
    void SelectTab(int index);
    /// That of the page that is shown or, without one, the index last shown or stored; -1 at first.
    int GetSelectedTabIndex();

protected:
    bool DoCreateForWidget(IWidget& parent) override;

private:
    Platform::CTabView* GetTabView() const;

    int m_selectedIndex;
    Core::TLambdaArgCommand<int> m_selectionCommand{[this](int index) { m_selectedIndex = index; }};
    Platform::TRef<Platform::CObject> m_delegate;
};

} // namespace Quarx::GUI::Widgets
