// The program's own definitions of Xlib's calls that send pixels or events come before Xlib's, for Cairo and GTK as
// well, and hand each call on to Xlib.

#include "tests/analyser/editor/SentCopies.h"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <dlfcn.h>

namespace Quarx::Testing {
namespace {

// Null while no CSentCopies lives; the Xlib functions below run for the whole program, so the
// recording functions check it before each use. Nothing locks it.
CSentCopies* recorder = nullptr;

template <class Function>
Function* FindXlibFunction(const char* name) {
    // RTLD_NEXT searches the libraries after the object that holds this code. A default search
    // could find the definition below, which would then call itself without end.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

// Stands outside the unnamed namespace because the header befriends the function of that name in
// Quarx::Testing; one inside would be another function, without access to m_copies.
void RecordSentCopy(const SSentCopy& copy) {
    if (recorder)
        recorder->m_copies.push_back(copy);
}

void RecordQuestion(bool ahead) {
    if (!recorder)
        return;
    ++recorder->m_questions;
    // Adds 0 or 1, so a question asked ahead counts in both totals: three questions with two ahead
    // leave one when the totals are subtracted.
    recorder->m_questionsAhead += ahead;
}

namespace {

/// Records the copy, then makes the call with Xlib's own function.
template <class Function, class... Arguments>
auto RecordAndForward(Function* real, const SSentCopy& copy, Arguments... arguments) {
    RecordSentCopy(copy);
    // With `auto` as the return type, this also compiles for a function that returns void, as
    // XRenderComposite does.
    return real(arguments...);
}

} // namespace

CSentCopies::CSentCopies() {
    // A second object would take over the recording, and its end would stop it for the first as
    // well.
    recorder = this;
}

CSentCopies::~CSentCopies() {
    recorder = nullptr;
}

} // namespace Quarx::Testing

using Quarx::Testing::FindXlibFunction;
using Quarx::Testing::RecordAndForward;

extern "C" {

// C linkage and default visibility export the plain name, to which calls from the shared libraries
// can bind.
__attribute__((visibility("default"))) int XCopyArea(Display* display, Drawable source, Drawable target, GC gc,
                                                     int sourceX, int sourceY, unsigned width, unsigned height, int x,
                                                     int y) {
    // Looked up at the first call only, and kept for all later ones.
    static auto* const real = FindXlibFunction<decltype(XCopyArea)>("XCopyArea");
    return RecordAndForward(real, {target, x, y, width, height}, display, source, target, gc, sourceX, sourceY, width,
                            height, x, y);
}

__attribute__((visibility("default"))) int XPutImage(Display* display, Drawable target, GC gc, XImage* image,
                                                     int sourceX, int sourceY, int x, int y, unsigned width,
                                                     unsigned height) {
    static auto* const real = FindXlibFunction<decltype(XPutImage)>("XPutImage");
    return RecordAndForward(real, {target, x, y, width, height}, display, target, gc, image, sourceX, sourceY, x, y,
                            width, height);
}

__attribute__((visibility("default"))) Bool XShmPutImage(Display* display, Drawable target, GC gc, XImage* image,
                                                         int sourceX, int sourceY, int x, int y, unsigned width,
                                                         unsigned height, Bool sendEvent) {
    static auto* const real = FindXlibFunction<decltype(XShmPutImage)>("XShmPutImage");
    return RecordAndForward(real, {target, x, y, width, height}, display, target, gc, image, sourceX, sourceY, x, y,
                            width, height, sendEvent);
}

// The record's drawable is here the id of a Picture, not that of the window or pixmap behind it.
__attribute__((visibility("default"))) void XRenderComposite(Display* display, int op, Picture source, Picture mask,
                                                             Picture target, int sourceX, int sourceY, int maskX,
                                                             int maskY, int x, int y, unsigned width, unsigned height) {
    static auto* const real = FindXlibFunction<decltype(XRenderComposite)>("XRenderComposite");
    RecordAndForward(real, {target, x, y, width, height}, display, op, source, mask, target, sourceX, sourceY, maskX,
                     maskY, x, y, width, height);
}

__attribute__((visibility("default"))) Status XSendEvent(Display* display, Window target, Bool propagate, long mask,
                                                         XEvent* event) {
    static auto* const real = FindXlibFunction<decltype(XSendEvent)>("XSendEvent");
    // Counts every event sent, whatever its target; only a client message counts as asked ahead.
    Quarx::Testing::RecordQuestion(event->type == ClientMessage);
    return real(display, target, propagate, mask, event);
}
}
