#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/TakenCopies.h"

#include <memory>

struct _GdkWindow;
struct _GtkTooltip;
struct _GtkWidget;
struct _cairo;
struct _cairo_rectangle_int;
struct _cairo_region;

namespace Quarx::Platform {

class CDrawContext;
class CNativeCursor;
class CToolTipWindow;
class CToolkitView;
class CView;
class CWindow;

/// The GTK side of a CWindow: a top-level window with one canvas, on which the views are painted and the controls lie.
/// The CWindow holds the truth; the peer passes it on and reports what the user does.
class CWindowPeer {
public:
    /// Routes the input of our windows through their view trees from now on.
    static void InterceptEvents();

    explicit CWindowPeer(CWindow& window);
    ~CWindowPeer();
    CWindowPeer(const CWindowPeer&) = delete;
    CWindowPeer& operator=(const CWindowPeer&) = delete;

    _GtkWidget* GetToplevel() const { return m_toplevel; }

    void SetTitle(const std::string& title);
    void SetAlpha(double alpha);
    void SetKeepAbove(bool above);
    void SetOnTaskBar(bool listed);
    void UpdateDecorations();
    void SetCursor(const CNativeCursor& cursor);
    /// Asks the window manager to stack this window over another; null ends that.
    void KeepAbove(const CWindowPeer* other);

    void SetFrame(const UIRect& frame);
    /// Also raises a window that is shown already.
    void Show();
    void Hide();
    void TakeFocus();

    /// The rectangle is in window coordinates. Once the window is on the screen, the dirty areas of a turn of the
    /// main loop are painted at its end: straight onto the window where one view alone shows there in one copy (see
    /// `CViewPainter::FindViewShownAlone`), and through GTK's next frame otherwise.
    void Invalidate(const UIRect& rect);
    void DisplayIfNeeded();

    CWindow::SPaintCounts GetPaintCounts() const { return m_paintCounts; }

    void AddControl(CToolkitView& control);
    void RemoveControl(CToolkitView& control);
    /// Has the controls follow their views before the next painting.
    void InvalidateControls();

    // From the canvas.
    UISize GetSize() const;
    void PlaceControls();
    void Paint(_cairo* cairo);
    /// GTK's painting of the window.
    void Draw(_cairo* cairo);
    /// Null where the canvas has no window yet.
    CDrawContext* CreateScreenBitmap(int width, int height);

private:
    static void OnEvent(_GdkEvent* event, void*);
    static int OnQueryToolTip(_GtkWidget*, int x, int y, int byKeyboard, _GtkTooltip* tooltip, CWindowPeer* self);
    /// Answers whether GTK is to see the event too.
    bool Handle(_GdkEvent& event);
    bool HandlePointer(_GdkEvent& event);
    void HandleKey(_GdkEvent& event);
    void HandleFocusChange(bool gained);
    /// A close request that came while something modal held the display is carried out once the loop is back in its
    /// default mode, where no modal run is.
    void CloseAfterModalRun();
    void FollowUserMove();
    void WaitForCompositorOnlyWhereOne();
    void PaintDirtyRegion();
    /// Paints the dirty areas straight onto the screen, where one view alone shows them, in one copy each. False,
    /// painting nothing, where they have to go through GTK.
    bool PaintDirtyAreasStraight();
    /// Null where the area, in GTK's coordinates, has to go through GTK.
    CView* FindViewToPaintStraight(const _cairo_rectangle_int& extents) const;
    /// Null where the window has no drawable that this process can paint on by itself.
    _cairo* GetScreen();
    void DropScreen();
    _GdkWindow* GetGdkWindow() const;

    CWindow& m_window;
    _GtkWidget* m_toplevel;
    _GtkWidget* m_canvas;
    std::unique_ptr<CToolTipWindow> m_toolTip;
    std::vector<CToolkitView*> m_controls;
    const char* m_cursorName = nullptr;
    bool m_painting = false;
    bool m_closesAfterModalRun = false;
    /// Since it was last shown, so that the screen holds the window's pixels.
    bool m_drawnByToolkit = false;
    /// The areas to paint at the end of this turn, in GTK's coordinates. Kept from one turn to the next, so that
    /// asking for a paint takes no memory.
    std::vector<_cairo_rectangle_int> m_dirtyAreas;
    /// Cairo on the window's drawable, set to copy, for the paints outside GTK's; made for the window and its size.
    _cairo* m_screen = nullptr;
    _GdkWindow* m_screenWindow = nullptr;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
    CWindow::SPaintCounts m_paintCounts;
    bool m_paintAsked = false;
    CTakenCopies m_takenCopies;
};

} // namespace Quarx::Platform
