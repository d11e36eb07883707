#include "platform/ui/gtk/WindowPeer.h"

#include "platform/graphics/DrawContext.h"
#include "platform/system/UserAction.h"
#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/ToolkitView.h"
#include "platform/ui/UIBounds.h"
#include "platform/ui/Values.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/Canvas.h"
#include "platform/ui/gtk/DisplayWatch.h"
#include "platform/ui/gtk/EventTranslation.h"
#include "platform/ui/gtk/ToolTipWindow.h"
#include "platform/ui/gtk/ViewPainter.h"

#include <algorithm>
#include <cairo-xlib.h>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <optional>

namespace Quarx::Platform {
namespace {

constexpr char kPeerKey[] = "quarx-window-peer";

/// A press or release of a key or a button; what the pointer passes over, or the window manager does, is no choice of
/// the user's.
bool IsUsersInput(const GdkEvent& event) {
    switch (event.type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_BUTTON_RELEASE:
        return true;
    default:
        return false;
    }
}

constexpr int kEventMask = GDK_POINTER_MOTION_MASK | GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK | GDK_SCROLL_MASK |
                           GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK;

CWindowPeer* FindPeer(GtkWidget* widget) {
    if (!widget)
        return nullptr;
    return static_cast<CWindowPeer*>(g_object_get_data(G_OBJECT(gtk_widget_get_toplevel(widget)), kPeerKey));
}

/// A menu or a dialog of GTK's own has taken all input.
bool IsGrabbedByOther(const CWindowPeer* peer) {
    GtkWidget* grab = gtk_grab_get_current();
    return grab && FindPeer(grab) != peer;
}

/// Keeps the part of a control that is scrolled out of sight from taking the pointer away from the controls there.
void LimitInput(GtkWidget* control, const GdkRectangle& visible) {
    GdkWindow* parent = gtk_widget_get_parent_window(control);
    for (GList* child = parent ? gdk_window_peek_children(parent) : nullptr; child; child = child->next) {
        GdkWindow* window = GDK_WINDOW(child->data);
        gpointer owner = nullptr;
        gdk_window_get_user_data(window, &owner);
        if (owner != control && !(owner && gtk_widget_is_ancestor(GTK_WIDGET(owner), control)))
            continue;
        GdkPoint origin;
        gdk_window_get_position(window, &origin.x, &origin.y);
        cairo_region_t* shape = cairo_region_create_rectangle(&visible);
        gdk_window_input_shape_combine_region(window, shape, -origin.x, -origin.y);
        cairo_region_destroy(shape);
    }
}

/// Whether painting the rectangle around two dirty areas adds few pixels to those that they cover together: at most a
/// quarter of them, and at most about as many as a paint of a rectangle costs of its own (a walk of the views, the
/// set-up of each drawing and a copy to the display). The bands of a region would cut even overlapping areas into
/// several such rectangles.
template <class Area>
bool IsWorthJoining(const Area& one, const Area& other, Area& around) {
    const auto size = [](int64_t width, int64_t height) { return width > 0 && height > 0 ? width * height : 0; };
    const auto right = [](const Area& area) { return int64_t{area.x} + area.width; };
    const auto bottom = [](const Area& area) { return int64_t{area.y} + area.height; };
    const int64_t left = std::min(one.x, other.x);
    const int64_t top = std::min(one.y, other.y);
    const int64_t width = std::max(right(one), right(other)) - left;
    const int64_t height = std::max(bottom(one), bottom(other)) - top;
    const int64_t common = size(std::min(right(one), right(other)) - std::max(one.x, other.x),
                                std::min(bottom(one), bottom(other)) - std::max(one.y, other.y));
    const int64_t covered = size(one.width, one.height) + size(other.width, other.height) - common;
    const int64_t added = size(width, height) - covered;
    if (width > INT_MAX || height > INT_MAX || added > UIBounds::kMaxPaintJoinAddedPixels || 4 * added > covered)
        return false;
    around = {static_cast<int>(left), static_cast<int>(top), static_cast<int>(width), static_cast<int>(height)};
    return true;
}

/// Joins dirty areas wherever that pays (see above), until no two of them would. Empty ones go. Beyond a few dozen
/// areas this would take longer than it saves, and they are left as they are.
template <class Area>
void JoinNearAreas(std::vector<Area>& areas) {
    std::erase_if(areas, [](const Area& area) { return area.width <= 0 || area.height <= 0; });
    if (areas.size() > UIBounds::kMaxPaintJoinAreas)
        return;
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t one = 0; one < areas.size(); ++one)
            for (size_t other = one + 1; other < areas.size();) {
                if (Area around; IsWorthJoining(areas[one], areas[other], around)) {
                    areas[one] = around;
                    areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(other));
                    joined = true;
                } else {
                    ++other;
                }
            }
    }
}

} // namespace

gboolean CWindowPeer::OnQueryToolTip(GtkWidget*, int x, int y, gboolean byKeyboard, GtkTooltip* tooltip,
                                     CWindowPeer* self) {
    const CWindow& window = self->m_window;
    const double height = window.GetFrame().size.height;
    if (byKeyboard || !window.GetContentView())
        return false;
    const auto tip = CToolTipArea::Find(*window.GetContentView(), {double(x), height - 1 - y});
    if (!tip)
        return false;
    const GdkRectangle area = ToPixels(tip->area, height);
    gtk_tooltip_set_tip_area(tooltip, &area);
    self->m_toolTip->Prepare(ToValidUTF8(tip->text), area, {x, y});
    return true;
}

void CWindowPeer::InterceptEvents() {
    gdk_event_handler_set(OnEvent, nullptr, nullptr);
}

CWindowPeer::CWindowPeer(CWindow& window)
    : m_window(window), m_toplevel(gtk_window_new(GTK_WINDOW_TOPLEVEL)), m_canvas(CreateCanvas(*this)),
      m_toolTip(std::make_unique<CToolTipWindow>(m_toplevel)) {
    GtkWindow* toplevel = GTK_WINDOW(m_toplevel);
    g_object_set_data(G_OBJECT(m_toplevel), kPeerKey, this);
    gtk_container_add(GTK_CONTAINER(m_toplevel), m_canvas);
    gtk_widget_show(m_canvas);
    gtk_widget_add_events(m_toplevel, kEventMask);
    g_signal_connect(m_toplevel, "query-tooltip", G_CALLBACK(OnQueryToolTip), this);
    gtk_window_set_title(toplevel, "");
    gtk_window_set_resizable(toplevel, false);
    gtk_window_set_focus_on_map(toplevel, false);
    // Positions then mean the content's corner, not that of the window manager's frame.
    gtk_window_set_gravity(toplevel, GDK_GRAVITY_STATIC);
    if (window.GetStyle() & CWindow::kUtility)
        gtk_window_set_type_hint(toplevel, GDK_WINDOW_TYPE_HINT_UTILITY);
    UpdateDecorations();
}

CWindowPeer::~CWindowPeer() {
    g_object_set_data(G_OBJECT(m_toplevel), kPeerKey, nullptr);
    g_signal_handlers_disconnect_by_data(m_toplevel, this);
    m_toolTip.reset();
    DetachCanvas(m_canvas);
    DropScreen();
    gtk_widget_destroy(m_toplevel);
}

GdkWindow* CWindowPeer::GetGdkWindow() const {
    return gtk_widget_get_window(m_toplevel);
}

void CWindowPeer::SetTitle(const std::string& title) {
    gtk_window_set_title(GTK_WINDOW(m_toplevel), ToValidUTF8(title).c_str());
}

void CWindowPeer::SetAlpha(double alpha) {
    gtk_widget_set_opacity(m_toplevel, alpha);
}

void CWindowPeer::SetKeepAbove(bool above) {
    gtk_window_set_keep_above(GTK_WINDOW(m_toplevel), above);
}

void CWindowPeer::SetOnTaskBar(bool listed) {
    gtk_window_set_skip_taskbar_hint(GTK_WINDOW(m_toplevel), !listed);
    gtk_window_set_skip_pager_hint(GTK_WINDOW(m_toplevel), !listed);
}

void CWindowPeer::UpdateDecorations() {
    const bool closable = m_window.HasStandardButton(CWindow::EStandardButton::Close);
    gtk_window_set_decorated(GTK_WINDOW(m_toplevel), m_window.GetStyle() & CWindow::kTitled);
    gtk_window_set_deletable(GTK_WINDOW(m_toplevel), closable);
    if (GetGdkWindow())
        gdk_window_set_functions(GetGdkWindow(), GdkWMFunction(GDK_FUNC_MOVE | (closable ? GDK_FUNC_CLOSE : 0)));
}

void CWindowPeer::SetCursor(const CNativeCursor& cursor) {
    if (!GetGdkWindow() || std::exchange(m_cursorName, cursor.GetName()) == cursor.GetName())
        return;
    GdkCursor* themed = gdk_cursor_new_from_name(gtk_widget_get_display(m_toplevel), m_cursorName);
    gdk_window_set_cursor(GetGdkWindow(), themed);
    if (themed)
        g_object_unref(themed);
}

void CWindowPeer::KeepAbove(const CWindowPeer* other) {
    gtk_window_set_transient_for(GTK_WINDOW(m_toplevel), other ? GTK_WINDOW(other->m_toplevel) : nullptr);
}

void CWindowPeer::SetFrame(const UIRect& frame) {
    const GdkRectangle pixels = ToPixels(frame, CApplication::GetShared().GetScreenFrame().size.height);
    gtk_window_move(GTK_WINDOW(m_toplevel), pixels.x, pixels.y);
    if (frame.size != m_window.GetFrame().size)
        gtk_widget_queue_resize(m_canvas);
}

void CWindowPeer::Show() {
    if (gtk_widget_get_visible(m_toplevel))
        return gdk_window_raise(GetGdkWindow());
    SetFrame(m_window.GetFrame());
    gtk_widget_realize(m_toplevel);
    WaitForCompositorOnlyWhereOne();
    UpdateDecorations();
    SetCursor(CApplication::GetShared().GetCursor());

    // GTK gives its focus to the first control of a window that it shows without one.
    GtkWidget* focused = gtk_window_get_focus(GTK_WINDOW(m_toplevel));
    gtk_widget_show(m_toplevel);
    gtk_window_set_focus(GTK_WINDOW(m_toplevel), focused);
}

void CWindowPeer::WaitForCompositorOnlyWhereOne() {
    // Without a compositor that reports drawn frames, GTK would still ask the X server at every frame whether a window
    // manager has come, a round trip each time.
    GdkWindow* window = GetGdkWindow();
    if (GDK_IS_X11_WINDOW(window) &&
        !gdk_x11_screen_supports_net_wm_hint(gdk_window_get_screen(window),
                                             gdk_atom_intern_static_string("_NET_WM_FRAME_DRAWN")))
        gdk_x11_window_set_frame_sync_enabled(window, false);
}

void CWindowPeer::Hide() {
    m_drawnByToolkit = false;
    DropScreen();
    gtk_widget_hide(m_toplevel);
}

void CWindowPeer::TakeFocus() {
    if (GetGdkWindow())
        gdk_window_focus(GetGdkWindow(), GDK_CURRENT_TIME);
}

void CWindowPeer::Invalidate(const UIRect& rect) {
    if (rect.IsEmpty())
        return;
    const GdkRectangle pixels = ToPixels(rect, GetSize().height);
    // Once a turn has asked for its paint, the paint looks again at whether it can paint straight.
    if (m_painting || (!m_paintAsked && (!m_drawnByToolkit || !gtk_widget_get_mapped(m_toplevel))))
        return gtk_widget_queue_draw_area(m_toplevel, pixels.x, pixels.y, pixels.width, pixels.height);
    if (!std::exchange(m_paintAsked, true)) {
        m_takenCopies.AskAhead(GetGdkWindow());
        CRunLoop::GetMain()->PerformAtEndOfTurn(m_window, [](CObject& window) {
            if (CWindowPeer* peer = static_cast<CWindow&>(window).m_peer.get())
                peer->PaintDirtyRegion();
        });
    }
    m_dirtyAreas.push_back(pixels);
}

void CWindowPeer::PaintDirtyRegion() {
    // A lost display shows nothing more, and a paint would wait for answers that never come.
    if (!std::exchange(m_paintAsked, false) || CDisplayWatch::IsLost())
        return;
    m_takenCopies.TakeAnswer(GetGdkWindow());
    JoinNearAreas(m_dirtyAreas);
    if (!m_dirtyAreas.empty() && !PaintDirtyAreasStraight()) {
        cairo_region_t* region = cairo_region_create();
        for (const GdkRectangle& area : m_dirtyAreas)
            cairo_region_union_rectangle(region, &area);
        gtk_widget_queue_draw_region(m_toplevel, region);
        cairo_region_destroy(region);
    }
    m_dirtyAreas.clear();
}

bool CWindowPeer::PaintDirtyAreasStraight() {
    GdkRectangle extents = m_dirtyAreas.front();
    for (const GdkRectangle& area : m_dirtyAreas)
        gdk_rectangle_union(&extents, &area, &extents);
    CView* view = FindViewToPaintStraight(extents);
    cairo_t* screen = view ? GetScreen() : nullptr;
    if (!screen)
        return false;
    const bool wasPainting = std::exchange(m_painting, true);
    const bool painted = CViewPainter::PaintInOneCopy(*view, m_dirtyAreas, screen, GetSize().height);
    m_painting = wasPainting;
    if (painted) {
        m_takenCopies.NotePaint(GetGdkWindow());
        ++m_paintCounts.straight;
    }
    return painted;
}

cairo_t* CWindowPeer::GetScreen() {
    GdkWindow* window = GetGdkWindow();
    // The areas and the screen bitmaps count device pixels only at a scale of one.
    if (!window || !GDK_IS_X11_WINDOW(window) || gdk_window_get_scale_factor(window) != 1)
        return nullptr;
    const int width = gdk_window_get_width(window);
    const int height = gdk_window_get_height(window);
    if (m_screen && window == m_screenWindow && width == m_screenWidth && height == m_screenHeight)
        return m_screen;
    DropScreen();
    cairo_surface_t* surface =
        cairo_xlib_surface_create(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
                                  GDK_VISUAL_XVISUAL(gdk_window_get_visual(window)), width, height);
    m_screen = cairo_create(surface);
    cairo_surface_destroy(surface);
    if (cairo_status(m_screen) != CAIRO_STATUS_SUCCESS) {
        DropScreen();
        return nullptr;
    }
    cairo_set_operator(m_screen, CAIRO_OPERATOR_SOURCE);
    // Held for as long as the drawable is the one known, so that no later window can come at its address.
    m_screenWindow = GDK_WINDOW(g_object_ref(window));
    m_screenWidth = width;
    m_screenHeight = height;
    return m_screen;
}

void CWindowPeer::DropScreen() {
    if (m_screen)
        cairo_destroy(std::exchange(m_screen, nullptr));
    if (m_screenWindow)
        g_object_unref(std::exchange(m_screenWindow, nullptr));
}

CView* CWindowPeer::FindViewToPaintStraight(const GdkRectangle& extents) const {
    GdkWindow* window = GetGdkWindow();
    if (m_painting || !m_drawnByToolkit || !m_window.m_rootView || !gtk_widget_get_mapped(m_toplevel) || !window ||
        !gdk_window_is_viewable(window) || gtk_widget_get_allocated_width(m_canvas) != std::ceil(GetSize().width) ||
        gtk_widget_get_allocated_height(m_canvas) != std::ceil(GetSize().height))
        return nullptr;
    for (const CToolkitView* control : m_controls) {
        GtkAllocation place;
        gtk_widget_get_allocation(control->GetWidget(), &place);
        if (gtk_widget_get_child_visible(control->GetWidget()) && gdk_rectangle_intersect(&place, &extents, nullptr))
            return nullptr;
    }
    const double height = GetSize().height;
    return CViewPainter::FindViewShownAlone(
        *m_window.m_rootView,
        {{double(extents.x), height - extents.y - extents.height}, {double(extents.width), double(extents.height)}});
}

void CWindowPeer::DisplayIfNeeded() {
    if (m_painting || !gtk_widget_get_mapped(m_toplevel))
        return;
    PaintDirtyRegion();
    // GTK 3 has no other way to paint ahead of the frame clock.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_process_updates(GetGdkWindow(), true);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

void CWindowPeer::AddControl(CToolkitView& control) {
    m_controls.push_back(&control);
    gtk_container_add(GTK_CONTAINER(m_canvas), control.GetWidget());
}

void CWindowPeer::RemoveControl(CToolkitView& control) {
    if (std::erase(m_controls, &control) > 0)
        gtk_container_remove(GTK_CONTAINER(m_canvas), control.GetWidget());
}

void CWindowPeer::InvalidateControls() {
    if (m_controls.empty())
        return;
    for (CToolkitView* control : m_controls)
        gtk_widget_set_child_visible(control->GetWidget(), !control->IsHiddenOrHasHiddenAncestor() &&
                                                               !control->GetVisibleRectInWindow().IsEmpty());
    gtk_widget_queue_allocate(m_canvas);
}

UISize CWindowPeer::GetSize() const {
    return m_window.GetFrame().size;
}

void CWindowPeer::PlaceControls() {
    for (CToolkitView* control : std::vector(m_controls)) {
        GtkRequisition minimum;
        gtk_widget_get_preferred_size(control->GetWidget(), &minimum, nullptr);
        GdkRectangle place = ToPixels(control->ConvertToWindow(control->GetBounds()), GetSize().height);
        // A control that needs more room than its view has is centred on it vertically, and cut off.
        place.y -= std::max(0, minimum.height - place.height) / 2;
        place.width = std::max(place.width, minimum.width);
        place.height = std::max(place.height, minimum.height);
        gtk_widget_size_allocate(control->GetWidget(), &place);
        LimitInput(control->GetWidget(), ToPixels(control->GetVisibleRectInWindow(), GetSize().height));
    }
}

CDrawContext* CWindowPeer::CreateScreenBitmap(int width, int height) {
    GdkWindow* window = gtk_widget_get_window(m_canvas);
    if (!window || !IsDrawableSize(width, height))
        return nullptr;
    // One device pixel a pixel, so that a paint at the scale of one copies it straight across.
    cairo_surface_t* image = gdk_window_create_similar_image_surface(window, CAIRO_FORMAT_RGB24, width, height, 1);
    CDrawContext* context =
        cairo_surface_status(image) == CAIRO_STATUS_SUCCESS ? CDrawContext::CreateForImageSurface(image) : nullptr;
    cairo_surface_destroy(image);
    return context;
}

void CWindowPeer::Draw(cairo_t* cairo) {
    m_drawnByToolkit = true;
    Paint(cairo);
}

void CWindowPeer::Paint(cairo_t* cairo) {
    if (!m_window.m_rootView)
        return;
    const bool wasPainting = std::exchange(m_painting, true);
    ++m_paintCounts.throughViews;
    CViewPainter(cairo, m_canvas, GetSize().height).Paint(*m_window.m_rootView);
    m_painting = wasPainting;
}

void CWindowPeer::OnEvent(GdkEvent* event, void*) {
    // Once the display is lost the toolkit's widgets would answer the events still queued with requests that fail,
    // and read what no answer filled in.
    if (CDisplayWatch::IsLost())
        return;
    CWindowPeer* peer = FindPeer(gtk_get_event_widget(event));
    const CAutoreleasePool pool;
    const TRef<CWindow> keepAlive(peer ? &peer->m_window : nullptr);
    if (!peer || peer->Handle(*event))
        gtk_main_do_event(event);
}

bool CWindowPeer::Handle(GdkEvent& event) {
    std::optional<CUserAction> user;
    if (IsUsersInput(event))
        user.emplace();
    const bool grabbed = IsGrabbedByOther(this);
    const bool blocked = CApplication::GetShared().IsBlockedByModalRun(m_window);
    switch (event.type) {
    case GDK_CONFIGURE:
        FollowUserMove();
        return true;
    case GDK_FOCUS_CHANGE:
        // An open menu borrows the keyboard, and its window stays the key window.
        if (event.focus_change.in || !GTK_IS_MENU(gtk_grab_get_current()))
            HandleFocusChange(event.focus_change.in && !blocked);
        return true;
    case GDK_DELETE:
        ++CApplication::GetShared().m_closeRequests;
        if (!grabbed && !blocked)
            m_window.PerformClose();
        else
            CloseAfterModalRun();
        return false;
    case GDK_DESTROY:
        // Another program destroyed the window on the display: it is closed, whatever the window says to a request.
        // GTK would destroy the widget under the peer; it is only unrealized, so that showing the window again makes
        // it anew.
        m_window.Close();
        DropScreen();
        gtk_widget_unrealize(m_toplevel);
        return false;
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
        if (!grabbed)
            HandleKey(event);
        return grabbed;
    case GDK_LEAVE_NOTIFY:
    case GDK_BUTTON_RELEASE:
        return grabbed || blocked || HandlePointer(event);
    case GDK_ENTER_NOTIFY:
    case GDK_MOTION_NOTIFY:
    case GDK_BUTTON_PRESS:
    case GDK_2BUTTON_PRESS:
    case GDK_3BUTTON_PRESS:
    case GDK_SCROLL:
        return grabbed || (!blocked && HandlePointer(event));
    default:
        return true;
    }
}

/// The views see every pointer event. A control also gets it from GTK, unless it is a press that hit another view.
bool CWindowPeer::HandlePointer(GdkEvent& event) {
    if (const TRef<CEvent> translated = TranslatePointerEvent(event, GetSize().height))
        m_window.SendEvent(*translated);
    if (event.type != GDK_BUTTON_PRESS && event.type != GDK_2BUTTON_PRESS && event.type != GDK_3BUTTON_PRESS)
        return event.type != GDK_SCROLL;

    const CToolkitView* control = As<CToolkitView>(m_window.m_pressedView);
    GtkWidget* target = gtk_get_event_widget(&event);
    return control && target &&
           (target == control->GetWidget() || gtk_widget_is_ancestor(target, control->GetWidget()));
}

/// The key window may have changed since the display last heard of it.
void CWindowPeer::HandleKey(GdkEvent& event) {
    CApplication& application = CApplication::GetShared();
    CWindow* keyWindow = application.GetKeyWindow();
    CWindow& target = keyWindow && keyWindow->IsVisible() ? *keyWindow : m_window;
    if (!application.IsBlockedByModalRun(target))
        target.SendEvent(*TranslateKeyEvent(event));
}

void CWindowPeer::CloseAfterModalRun() {
    if (std::exchange(m_closesAfterModalRun, true))
        return;
    const TRef<CRunLoopTimer> timer = CRunLoopTimer::Create(0, 0, [window = TRef<CWindow>(&m_window)] {
        window->GetPeer().m_closesAfterModalRun = false;
        if (window->IsVisible())
            window->PerformClose();
    });
    CRunLoop::GetMain()->AddTimer(*timer, ERunLoopMode::Default);
}

void CWindowPeer::HandleFocusChange(bool gained) {
    if (gained && m_window.IsVisible() && Messages::kCanBecomeKeyWindow.Send(&m_window))
        CApplication::GetShared().SetKeyWindow(&m_window);
    else if (!gained && m_window.IsKeyWindow())
        CApplication::GetShared().SetKeyWindow(nullptr);
}

/// Asks the display where the window is, because the event may be the echo of a request that a later one replaced.
void CWindowPeer::FollowUserMove() {
    if (!m_window.IsVisible() || !GetGdkWindow())
        return;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(GetGdkWindow(), &x, &y);
    const double top = CApplication::GetShared().GetScreenFrame().size.height - y;
    const UIRect frame{{double(x), top - GetSize().height}, GetSize()};
    if (frame != m_window.GetFrame())
        m_window.AdoptFrame(frame);
}

} // namespace Quarx::Platform
