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

/// The display's echo of a question, which is the display's answer and nothing for GDK.
Bool IsEcho(Display*, XEvent* event, XPointer atom) {
    return event->type == ClientMessage && event->xclient.send_event &&
           event->xclient.message_type == *reinterpret_cast<Atom*>(atom);
}

} // namespace

CTakenCopies::~CTakenCopies() {
    if (m_window)
        g_object_unref(m_window);
}

const CTakenCopies::SConnection* CTakenCopies::Connect(GdkWindow* window) {
    if (window == m_window)
        return m_connection.display ? &m_connection : nullptr;
    if (m_window)
        g_object_unref(m_window);
    m_window = window ? GDK_WINDOW(g_object_ref(window)) : nullptr;
    m_connection = {};
    if (window && GDK_IS_X11_WINDOW(window)) {
        m_connection = {GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window),
                        gdk_x11_get_xatom_by_name_for_display(gdk_window_get_display(window), kAnswerAtom)};
    }
    return m_connection.display ? &m_connection : nullptr;
}

void CTakenCopies::AskAhead(GdkWindow* window) {
    const SConnection* connection = Connect(window);
    const unsigned long lastCopy = m_paintEnds[m_paints % kPaintsInTurn];
    if (!connection || m_question != 0 || lastCopy == 0 || IsAnswered(connection->display, lastCopy))
        return;
    Display* display = connection->display;
    XEvent echo = {};
    echo.xclient.type = ClientMessage;
    echo.xclient.window = connection->window;
    echo.xclient.message_type = connection->answerAtom;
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
    const SConnection* connection = Connect(window);
    if (!connection || m_question == 0)
        return;
    Display* display = connection->display;
    // A real clock, not the platform's, which tests run by hand. Past the bound Cairo asks for itself.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(UIBounds::kMaxCopiesAnswerMilliseconds);
    // An answer already read lies in the queue; else what the display has sent is read first.
    if (!IsAnswered(display, m_question))
        XEventsQueued(display, QueuedAfterReading);
    while (!IsAnswered(display, m_question)) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left.count()));
        XEventsQueued(display, QueuedAfterReading);
    }
    Atom atom = connection->answerAtom;
    XEvent echo;
    // A search that finds nothing reads from the display once more; an empty queue holds no echo to search for.
    while (XQLength(display) > 0 && XCheckIfEvent(display, &echo, IsEcho, reinterpret_cast<XPointer>(&atom))) {
    }
    m_question = 0;
}

void CTakenCopies::NotePaint(GdkWindow* window) {
    if (const SConnection* connection = Connect(window))
        m_paintEnds[m_paints++ % kPaintsInTurn] = NextRequest(connection->display) - 1;
}

} // namespace Quarx::Platform
