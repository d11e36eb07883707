#include "platform/ui/gtk/TakenCopies.h"

#include "platform/ui/UIBounds.h"

#include <X11/Xlib.h>
#include <chrono>
#include <gdk/gdkx.h>
#include <poll.h>

namespace Quarx::Platform {
namespace {

constexpr char kAnswerAtom[] = "_QUARX_COPIES_TAKEN";

/// Whether the display has told of a request at or after this one.
bool IsAnswered(Display* display, unsigned long request) {
    return static_cast<long>(LastKnownRequestProcessed(display) - request) >= 0;
}

Display* DisplayOf(GdkWindow* window) {
    return window && GDK_IS_X11_WINDOW(window) ? GDK_WINDOW_XDISPLAY(window) : nullptr;
}

/// The display's echo of a question, which is the display's answer and nothing for GDK.
Bool IsEcho(Display*, XEvent* event, XPointer atom) {
    return event->type == ClientMessage && event->xclient.send_event &&
           event->xclient.message_type == *reinterpret_cast<Atom*>(atom);
}

Atom GetAnswerAtom(GdkWindow* window) {
    return gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window), kAnswerAtom);
}

} // namespace

void CTakenCopies::AskAhead(GdkWindow* window) {
    Display* display = DisplayOf(window);
    const unsigned long lastCopy = m_paintEnds[m_paints % kPaintsInTurn];
    if (!display || m_question != 0 || lastCopy == 0 || IsAnswered(display, lastCopy))
        return;
    XEvent echo = {};
    echo.xclient.type = ClientMessage;
    echo.xclient.window = GDK_WINDOW_XID(window);
    echo.xclient.message_type = GetAnswerAtom(window);
    echo.xclient.format = 32;
    // With no mask the display sends the event to the window's own client, which is this one.
    GdkDisplay* gdkDisplay = gdk_window_get_display(window);
    gdk_x11_display_error_trap_push(gdkDisplay);
    m_question = NextRequest(display);
    XSendEvent(display, echo.xclient.window, False, NoEventMask, &echo);
    gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
    XFlush(display);
}

void CTakenCopies::TakeAnswer(GdkWindow* window) {
    Display* display = DisplayOf(window);
    if (!display || m_question == 0)
        return;
    // A real clock, not the platform's, which tests run by hand. Past the bound Cairo asks for itself.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(UIBounds::kMaxCopiesAnswerMilliseconds);
    XEventsQueued(display, QueuedAfterReading);
    while (!IsAnswered(display, m_question)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
        XEventsQueued(display, QueuedAfterReading);
    }
    Atom atom = GetAnswerAtom(window);
    XEvent echo;
    while (XCheckIfEvent(display, &echo, IsEcho, reinterpret_cast<XPointer>(&atom))) {
    }
    m_question = 0;
}

void CTakenCopies::NotePaint(GdkWindow* window) {
    if (Display* display = DisplayOf(window))
        m_paintEnds[m_paints++ % kPaintsInTurn] = NextRequest(display) - 1;
}

} // namespace Quarx::Platform
