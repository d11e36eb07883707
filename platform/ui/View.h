#pragma once

#include "platform/ui/Responder.h"
#include "platform/ui/ToolTip.h"

namespace Quarx::Platform {

class CDrawContext;
class CView;
class CWindow;

/// Posted by a view after its frame changed.
inline constexpr char kViewFrameDidChangeNotification[] = "NSViewFrameDidChangeNotification";

/// Reports the pointer's moves over a part of a view to an owner, also where another view covers that part.
class CTrackingArea : public CObject {
public:
    enum EOptions : uint32_t {
        kMouseEnteredAndExited = 0x1,
        kMouseMoved = 0x2,
        kActiveInActiveApplication = 0x40, ///< Every area is; the option says what its maker relies on.
        kInVisibleRect = 0x200,            ///< Follows the view's visible part in place of the rectangle.
        kEnabledDuringMouseDrag = 0x400,
    };

    static CClass* StaticClass();
    /// The rectangle is in the view's coordinates. The owner is retained.
    static TRef<CTrackingArea> Create(const UIRect& rect, uint32_t options, CObject& owner);

private:
    friend class CView;
    friend class CWindow;

    bool Contains(UIPoint locationInWindow) const;

    UIRect m_rect;
    uint32_t m_options = 0;
    TRef<CObject> m_owner;
    CView* m_view = nullptr;
    bool m_pointerInside = false;
};

/// [main] A rectangle in a window's tree that draws and receives events. It retains its subviews, and works without a
/// window or a display.
class CView : public CResponder {
public:
    static CClass* StaticClass();

    CView* GetSuperview() const { return m_superview; }
    CWindow* GetWindow() const { return m_window; }
    CResponder* GetNextResponder() const override;
    /// From back to front.
    const std::vector<TRef<CView>>& GetSubviews() const { return m_subviews; }
    /// True for the view itself too.
    bool IsDescendantOf(const CView& ancestor) const;
    /// The view and all below it, in drawing order.
    std::vector<TRef<CView>> CollectTree();

    /// Takes the view from where it is and puts it just above the sibling, or in front of all without one.
    void AddSubview(CView& view, const CView* sibling = nullptr);
    /// Gives up the superview's reference, which may be the last.
    void RemoveFromSuperview();

    /// In the superview's coordinates.
    const UIRect& GetFrame() const { return m_frame; }
    void SetFrame(const UIRect& frame);
    void SetFrameOrigin(UIPoint origin) { SetFrame({origin, m_frame.size}); }
    void SetFrameSize(UISize size) { SetFrame({m_frame.origin, size}); }
    /// The frame in the view's own coordinates. Moving its origin scrolls the content.
    UIRect GetBounds() const { return {m_boundsOrigin, m_frame.size}; }
    void SetBoundsOrigin(UIPoint origin);
    bool IsFlipped() const { return Messages::kIsFlipped.Send(const_cast<CView*>(this)); }

    /// Without a window, "window" coordinates are those of the topmost ancestor's frame.
    UIPoint ConvertToWindow(UIPoint point) const;
    UIRect ConvertToWindow(const UIRect& rect) const;
    UIPoint ConvertFromWindow(UIPoint point) const;
    UIRect ConvertFromWindow(const UIRect& rect) const;
    UIPoint ConvertToSuperview(UIPoint point) const;
    UIPoint ConvertFromSuperview(UIPoint point) const;
    /// What the ancestors' bounds leave of the view, in window coordinates.
    UIRect GetVisibleRectInWindow() const;

    bool IsHidden() const { return m_hidden; }
    bool IsHiddenOrHasHiddenAncestor() const;
    void SetHidden(bool hidden);
    /// Applies to the view and its subviews as one picture.
    double GetAlpha() const { return m_alpha; }
    void SetAlpha(double alpha);

    void SetNeedsDisplay() { SetNeedsDisplay(GetBounds()); }
    void SetNeedsDisplay(const UIRect& rect);
    /// Draws the window's dirty areas now, and not with the next frame.
    void DisplayIfNeeded();

    /// During "drawRect:": the context, in the view's coordinates and clipped to it. Null at other times.
    CDrawContext* GetDrawContext() const { return m_drawContext; }
    /// During "drawRect:": the dirty parts, in the view's coordinates.
    const std::vector<UIRect>& GetRectsBeingDrawn() const { return m_rectsBeingDrawn; }

    /// The point is in the superview's coordinates.
    CView* HitTest(UIPoint point) { return As<CView>(Messages::kHitTest.Send(this, point)); }

    void AddTrackingArea(CTrackingArea& area);
    void RemoveTrackingArea(CTrackingArea& area);

protected:
    void WillDeallocate() override;
    void OnEvent(ObjectMessage message, CEvent& event) override;

    virtual CObject* OnHitTest(UIPoint point);
    virtual bool OnPerformKeyEquivalent(CObject* event);
    virtual bool OnAcceptsFirstMouse(CObject*) { return false; }
    virtual bool OnCanBecomeKeyView() { return Messages::kAcceptsFirstResponder.Send(this); }
    virtual void OnDraw(UIRect) {}

    /// Hooks for the layer's own subclasses, which no run-time class can intercept.
    virtual void WindowDidChange(CWindow* /*previous*/) {}
    virtual void SizeDidChange() {}
    /// Sent to the first responder before Return presses the default button.
    virtual void CommitEditing() {}
    virtual void DefaultButtonDidChange() {}

private:
    friend class CToolTipArea;
    friend class CViewPainter;
    friend class CWindow;
    class CAncestry;

    void Unlink();
    void SetWindow(CWindow* window);
    /// Where the view's own y axis runs against its superview's is already known.
    UIPoint ConvertToSuperview(UIPoint point, bool mirrored) const;
    void GiveUpFirstResponder();
    void AnnounceVisibility(PlainMessage message);
    /// After anything that moves or uncovers pixels.
    void InvalidatePlacement();

    CView* m_superview = nullptr;
    CWindow* m_window = nullptr;
    std::vector<TRef<CView>> m_subviews;
    std::vector<TRef<CTrackingArea>> m_trackingAreas;
    std::vector<TRef<CToolTipArea>> m_toolTipAreas;
    UIRect m_frame;
    UIPoint m_boundsOrigin;
    CDrawContext* m_drawContext = nullptr;
    std::vector<UIRect> m_rectsBeingDrawn;
    double m_alpha = 1;
    bool m_hidden = false;
};

} // namespace Quarx::Platform
