#pragma once

#include "foundation/core/Ownership.h"
#include "gui/Widget.h"

namespace Quarx::Platform {
class CScrollView;
}

namespace Quarx::GUI::Widgets {

/// [main] The system's scroll view, with one content widget that starts at its top left.
class CScrollablePane : public CWidget, public CMouseTarget, public CKeyboardTarget {
public:
    CScrollablePane();

    /// The content shows only when both widgets have their views at this call. Null leaves the pane empty.
    /// An owned widget is deleted when it is replaced, or with the pane.
    void SetContent(IWidget* content, bool owned);

    /// A scroller appears only while the content is too large. These settings live in the view.
    void SetHasVerticalScroller(bool has);
    bool HasVerticalScroller() const;
    void SetHasHorizontalScroller(bool has);
    bool HasHorizontalScroller() const;

    /// How far a notch of the wheel scrolls; 1 at first.
    void SetVerticalLineScroll(int pixels);
    void SetHorizontalLineScroll(int pixels);

protected:
    bool DoCreateForWidget(IWidget& parent) override;

private:
    Platform::CScrollView* GetScrollView() const;
    void ApplyLineScroll();

    int m_horizontalLineScroll = 1;
    int m_verticalLineScroll = 1;
    Core::TOwnership<IWidget> m_content;
};

} // namespace Quarx::GUI::Widgets
