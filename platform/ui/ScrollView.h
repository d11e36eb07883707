#pragma once

#include "platform/ui/ToolkitView.h"

#include <functional>

namespace Quarx::Platform {

/// [main] The scroll bar of one axis, which also keeps the position along it. Lengths are pixels.
class CScroller : public CToolkitView {
public:
    static CClass* StaticClass();

    /// The function is called when the position has changed.
    void SetUp(bool vertical, std::function<void()> scrolled);
    /// What the theme wants across the axis.
    double GetThickness() const;

    void SetExtents(double document, double visible);
    /// From the document's left or top edge.
    double GetPosition() const { return m_position; }
    /// Rounded, and limited so that the document fills the visible part.
    void SetPosition(double position);
    double GetLineStep() const { return m_lineStep; }
    void SetLineStep(double step);

private:
    static void OnValueChanged(_GtkWidget*, CScroller* self);

    std::function<void()> m_scrolled;
    double m_position = 0;
    double m_documentExtent = 0;
    double m_visibleExtent = 0;
    double m_lineStep = 10;
    bool m_vertical = false;
    bool m_updatingWidget = false;
};

/// [main] Shows a part of one document view, through a clip view. A scroller that is switched on appears only while the
/// document is too large; the wheel scrolls either way, a line for each notch.
class CScrollView : public CView {
public:
    enum EAxis { kHorizontal, kVertical };

    static CClass* StaticClass();

    CScrollView();

    CView& GetClipView() const { return *m_clipView; }
    /// The document moves into the new clip view.
    void SetClipView(CView& view);
    CView* GetDocumentView() const;
    /// Takes the view from where it is, in place of the present one. Null leaves no document.
    void SetDocumentView(CView* view);

    bool HasScroller(EAxis axis) const { return m_hasScroller[axis]; }
    void SetHasScroller(EAxis axis, bool has);
    CScroller& GetScroller(EAxis axis) const { return *m_scrollers[axis]; }

protected:
    void WillDeallocate() override;
    void OnEvent(ObjectMessage message, CEvent& event) override;
    void SizeDidChange() override { Tile(); }

private:
    UISize GetDocumentSize() const;
    /// Shares out the area between the clip view and the scrollers.
    void Tile();
    void FollowScrollers();

    TRef<CView> m_clipView = Make<CView>();
    TRef<CScroller> m_scrollers[2];
    bool m_hasScroller[2] = {};
};

} // namespace Quarx::Platform
