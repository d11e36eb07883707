/*
 * Acts on the X display as a user would and reads back what it shows. The input functions hand
 * fake events to the server through XTest. `Settle` then alternates between draining the main loop
 * and waiting for every toplevel's frame, until a pass neither handles nor draws anything.
 * Afterwards `FindShownToolTip` and `ReadScreen` look at the result. All of this shares GDK's own
 * X connection, so fake input, painting and captures reach the server in the order they were
 * issued.
 */
#include "platform/robot/Robot.h"

#include "platform/ui/Application.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/Window.h"
#include "platform/ui/gtk/WindowPeer.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/extensions/XTest.h>
#include <climits>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace Quarx::Platform::Robot {
namespace {

/// A frame that lays out, one that follows the display's answer, and some for what their handlers change. Windows
/// that animate never come to rest, so there is a limit.
constexpr int kMaxFrameCount = 8;
// Bounds one drain of the loop, so that a source that is always ready cannot hold
// `HandlePendingEvents` for ever.
constexpr int kMaxEventsPerFrame = 10000;

// Owns one reference. The deleter is a function pointer, so each instance must be given
// `g_object_unref` when it is made; it isn't called for null.
template <class T>
using GObjectPtr = std::unique_ptr<T, decltype(&g_object_unref)>;

// Goes through `CApplication::Load` on every call, so that any function here may be the first one
// used.
Display* GetDisplay() {
    CApplication::Load();
    return gdk_x11_get_default_xdisplay();
}

// The window must be realized: before that, a GTK widget has no GDK window to take an id from.
Window GetXWindow(CWindow& window) {
    return gdk_x11_window_get_xid(gtk_widget_get_window(window.GetPeer().GetToplevel()));
}

// Presses the key that carries the symbol, whatever Shift level it sits on; holding Shift is left
// to the caller. X answers code 0 when no key has the symbol.
bool SetKeySymbol(KeySym symbol, bool down) {
    const KeyCode code = XKeysymToKeycode(GetDisplay(), symbol);
    return code != 0 && XTestFakeKeyEvent(GetDisplay(), code, down, CurrentTime);
}

/// Answers whether there was anything to do.
bool HandlePendingEvents() {
    // Sends what is queued and waits until the server has worked through it, so the events that
    // fake input causes are there for the loop to find. `False` keeps events that are already
    // queued.
    XSync(GetDisplay(), False);
    int handled = 0;
    while (handled < kMaxEventsPerFrame && CRunLoop::GetMain()->RunOnce())
        ++handled;
    return handled > 0;
}

/// The frame clock stands still while its window waits for the display, so this waits for that too.
void AwaitPhase(GtkWidget* toplevel, GdkFrameClockPhase phase, const char* signal) {
    // An unmapped window gets no frames, so waiting on its clock could block for ever.
    GdkFrameClock* clock = gtk_widget_get_mapped(toplevel) ? gtk_widget_get_frame_clock(toplevel) : nullptr;
    if (!clock)
        return;
    // Handlers that run in the loop below may destroy the window and with it the last other
    // reference to the clock.
    const GObjectPtr<GdkFrameClock> keepClock(GDK_FRAME_CLOCK(g_object_ref(clock)), g_object_unref);
    bool reached = false;
    const gulong handler =
        g_signal_connect_swapped(clock, signal, G_CALLBACK(+[](bool* flag) { *flag = true; }), &reached);
    gdk_frame_clock_request_phase(clock, phase);
    // Blocks in each iteration until something happens. The second condition ends the wait when a
    // handler hides the window, since the signal may then not come.
    while (!reached && gtk_widget_get_mapped(toplevel))
        g_main_context_iteration(nullptr, true);
    // The handler writes to the local `reached`, so it must be gone before this function returns.
    if (g_signal_handler_is_connected(clock, handler))
        g_signal_handler_disconnect(clock, handler);
}

/// GTK holds mouse moves back until a frame flushes them, which is scheduled apart from the painting.
void AwaitFrames() {
    // The list holds no references of its own, and handlers may close windows during the waits, so
    // each window is referenced first.
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item; item = item->next)
        g_object_ref(item->data);
    for (GList* item = toplevels; item; item = item->next) {
        // Flushing comes first, so that what the held mouse moves change can still be in the
        // painting that the second wait sees out.
        AwaitPhase(GTK_WIDGET(item->data), GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS, "flush-events");
        AwaitPhase(GTK_WIDGET(item->data), GDK_FRAME_CLOCK_PHASE_AFTER_PAINT, "after-paint");
    }
    g_list_free_full(toplevels, g_object_unref);
}

// Syncs first, so that painting requested earlier is on the screen when the pixels are fetched.
// The result is null when the fetch fails.
GObjectPtr<GdkPixbuf> Capture(int x, int y, int width, int height) {
    XSync(GetDisplay(), False);
    return {gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, width, height), g_object_unref};
}

} // namespace

void MovePointer(int x, int y) {
    // Screen -1 means the one the pointer is on, and `CurrentTime`, which is 0, means without
    // delay.
    XTestFakeMotionEvent(GetDisplay(), -1, x, y, CurrentTime);
}

// The enumerators are X button numbers. The wheel is buttons 4 and 5, so one notch is a press and
// a release.
void SetButton(EButton button, bool down) {
    XTestFakeButtonEvent(GetDisplay(), static_cast<unsigned>(button), down, CurrentTime);
}

void SetClicksCombine(bool combine) {
    CApplication::Load();
    // Half of `INT_MAX` can still be doubled without overflow, as for a triple click: 2 *
    // 1073741823 = 2147483646. With 0, no later press falls within the time.
    g_object_set(gtk_settings_get_default(), "gtk-double-click-time", combine ? INT_MAX / 2 : 0, nullptr);
}

bool SetKey(const char* name, bool down) {
    return SetKeySymbol(XStringToKeysym(name), down);
}

bool TypeCharacter(char32_t character) {
    const KeySym symbol = gdk_unicode_to_keyval(character);
    const KeyCode code = XKeysymToKeycode(GetDisplay(), symbol);
    if (code == 0)
        return false;
    // Compares with the key's unshifted symbol: "A" shares a key whose plain symbol is "a", so it
    // needs Shift, while "a" doesn't.
    const bool shifted = XkbKeycodeToKeysym(GetDisplay(), code, 0, 0) != symbol;
    if (shifted)
        SetKey("Shift_L", true);
    SetKeySymbol(symbol, true);
    SetKeySymbol(symbol, false);
    if (shifted)
        SetKey("Shift_L", false);
    return true;
}

/// The process that made the window, as it said itself.
static std::optional<long> GetProcessId(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    const Atom property = XInternAtom(GetDisplay(), "_NET_WM_PID", False);
    const bool read = XGetWindowProperty(GetDisplay(), window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                                         &count, &remaining, &value) == Success;
    std::optional<long> processId;
    // Xlib hands over 32-bit items as an array of `long`, even where that has 64 bits, hence the
    // cast. A property of another type or length counts as no answer.
    if (read && value && type == XA_CARDINAL && format == 32 && count == 1)
        processId = *reinterpret_cast<const long*>(value);
    if (value)
        XFree(value);
    return processId;
}

std::vector<ForeignWindow> FindWindowsOfProcess(int processId) {
    Display* display = GetDisplay();
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    std::vector<ForeignWindow> found;
    // Windows of the other program may go while they are looked at.
    GdkDisplay* errors = gdk_display_get_default();
    // Without the trap, an X error for a vanished window would end this process. Every way out
    // must pop it.
    gdk_x11_display_error_trap_push(errors);
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        gdk_x11_display_error_trap_pop_ignored(errors);
        return found;
    }
    // X lists children from the bottom of the stack to the top, and `found` keeps that order.
    for (unsigned index = 0; index < count; ++index) {
        XWindowAttributes attributes{};
        // A window that has vanished, isn't shown or states no process is skipped; an empty
        // optional differs from every id.
        if (!XGetWindowAttributes(display, children[index], &attributes) || attributes.map_state != IsViewable ||
            GetProcessId(children[index]) != processId)
            continue;
        found.push_back({children[index],
                         {attributes.x, attributes.y, attributes.width, attributes.height},
                         attributes.override_redirect != 0});
    }
    if (children)
        XFree(children);
    gdk_x11_display_error_trap_pop_ignored(errors);
    return found;
}

void RequestClose(CWindow& window) {
    RequestClose(GetXWindow(window));
}

// Only asks: the program receives the message and decides for itself whether to close.
void RequestClose(unsigned long windowId) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = windowId;
    event.xclient.message_type = XInternAtom(GetDisplay(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(GetDisplay(), "WM_DELETE_WINDOW", False));
    // With an empty event mask the event goes to the client that created the window, whatever
    // events that client selected.
    XSendEvent(GetDisplay(), event.xclient.window, False, NoEventMask, &event);
}

void DragWindow(CWindow& window, int x, int y) {
    XMoveWindow(GetDisplay(), GetXWindow(window), x, y);
}

void Settle() {
    HandlePendingEvents();
    for (int frame = 0; frame < kMaxFrameCount; ++frame) {
        // The number of the next X request serves as a drawing detector: if it is the same after
        // the frames, nothing was sent. It must be compared before `HandlePendingEvents`, whose
        // `XSync` is a request too.
        const unsigned long requestsBefore = XNextRequest(GetDisplay());
        AwaitFrames();
        const bool drew = XNextRequest(GetDisplay()) != requestsBefore;
        // The events are handled first in the condition, so that they are drained even when the
        // frame drew something.
        if (!HandlePendingEvents() && !drew)
            return;
    }
}

std::optional<ScreenRect> FindShownToolTip() {
    XSync(GetDisplay(), False);
    std::optional<ScreenRect> found;
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item && !found; item = item->next) {
        GtkWidget* window = GTK_WIDGET(item->data);
        if (!gtk_widget_get_mapped(window) ||
            gtk_window_get_type_hint(GTK_WINDOW(window)) != GDK_WINDOW_TYPE_HINT_TOOLTIP)
            continue;
        GdkWindow* shown = gtk_widget_get_window(window);
        ScreenRect place{0, 0, gdk_window_get_width(shown), gdk_window_get_height(shown)};
        // Turns the window's own origin into a position on the screen; the width and height are
        // already right.
        gdk_window_get_origin(shown, &place.x, &place.y);
        found = place;
    }
    // Frees only the list: no loop runs in here, so the windows needed no references.
    g_list_free(toplevels);
    return found;
}

std::vector<uint32_t> ReadScreen(int x, int y, int width, int height) {
    std::vector<uint32_t> pixels;
    const auto picture = Capture(x, y, width, height);
    // A failed capture gives an empty vector, not black pixels.
    for (int row = 0; picture && row < height; ++row) {
        // Rows may be padded, so each start is computed from the row stride. Stepping by the
        // channel count skips alpha where there is one. Bytes 0x12, 0x34, 0x56 become 0x123456.
        const guchar* pixel = gdk_pixbuf_read_pixels(picture.get()) + row * gdk_pixbuf_get_rowstride(picture.get());
        for (int column = 0; column < width; ++column, pixel += gdk_pixbuf_get_n_channels(picture.get()))
            pixels.push_back(uint32_t(pixel[0]) << 16 | uint32_t(pixel[1]) << 8 | pixel[2]);
    }
    return pixels;
}

} // namespace Quarx::Platform::Robot
