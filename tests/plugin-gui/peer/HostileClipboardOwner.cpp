// Another program on the display that takes the clipboard and then misbehaves, as the mode on its command line says:
//   silent        answers nothing at all
//   targets-only  names its types, but never gives their data
//   incr-stop     starts a long transfer of its data, and stops after the first part
//   trickle       gives its data 1 KiB at a time, a part every 20 seconds
//   late          names its types at once, and gives its data, "25", 1.5 seconds after it was asked, saying
//                 "answered" then
// With "--close", it asks every window of the display that is shown and can be closed to close as the first request
// comes, and then answers nothing. The type that it offers is its last argument. It writes "owner" once it holds the
// clipboard, "request <type>" for each request, and "waiting" whenever it leaves the requestor waiting.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <poll.h>
#include <string>
#include <vector>

namespace {

constexpr int kPartSize = 1024;
constexpr int kTrickleMilliseconds = 20'000;
constexpr int kTotalSize = 64 * kPartSize;
constexpr int kLateMilliseconds = 1500;

struct SOwner {
    Display* display;
    Window window;
    std::string mode;
    bool closes;
    Atom clipboard, targets, incr, offered, protocols, deleteWindow;
};

void Say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::string NameOf(Display* display, Atom atom) {
    char* name = XGetAtomName(display, atom);
    std::string text = name ? name : "";
    XFree(name);
    return text;
}

void Notify(const SOwner& owner, const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection = {SelectionNotify, 0,        True,        owner.display, request.requestor, request.selection,
                        request.target,  property, request.time};
    XSendEvent(owner.display, request.requestor, False, NoEventMask, &reply);
    XFlush(owner.display);
}

/// Whether a user can see the window, and so ask it to close: the toolkits' hidden windows also take the request.
bool IsShown(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
           attributes.c_class == InputOutput;
}

/// Every top-level window of the display that is shown and takes the request to close.
void AskWindowsToClose(const SOwner& owner) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    XQueryTree(owner.display, DefaultRootWindow(owner.display), &root, &parent, &children, &count);
    for (unsigned index = 0; index < count; ++index) {
        Atom* protocols = nullptr;
        int protocolCount = 0;
        if (children[index] == owner.window || !IsShown(owner.display, children[index]) ||
            !XGetWMProtocols(owner.display, children[index], &protocols, &protocolCount))
            continue;
        for (int protocol = 0; protocol < protocolCount; ++protocol) {
            if (protocols[protocol] != owner.deleteWindow)
                continue;
            XEvent message{};
            message.xclient.type = ClientMessage;
            message.xclient.window = children[index];
            message.xclient.message_type = owner.protocols;
            message.xclient.format = 32;
            message.xclient.data.l[0] = static_cast<long>(owner.deleteWindow);
            message.xclient.data.l[1] = CurrentTime;
            XSendEvent(owner.display, children[index], False, NoEventMask, &message);
        }
        XFree(protocols);
    }
    XFree(children);
    XFlush(owner.display);
}

/// Waits for the requestor to take a part, which it does by deleting the property; false after `milliseconds`.
bool AwaitPartTaken(const SOwner& owner, Window requestor, Atom property, int milliseconds) {
    for (;;) {
        while (XPending(owner.display)) {
            XEvent event;
            XNextEvent(owner.display, &event);
            if (event.type == PropertyNotify && event.xproperty.window == requestor &&
                event.xproperty.atom == property && event.xproperty.state == PropertyDelete)
                return true;
        }
        pollfd descriptor{ConnectionNumber(owner.display), POLLIN, 0};
        if (poll(&descriptor, 1, milliseconds) <= 0)
            return false;
    }
}

void SendInParts(const SOwner& owner, const XSelectionRequestEvent& request) {
    XSelectInput(owner.display, request.requestor, PropertyChangeMask);
    long size = kTotalSize;
    XChangeProperty(owner.display, request.requestor, request.property, owner.incr, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&size), 1);
    Notify(owner, request, request.property);
    const std::vector<unsigned char> part(kPartSize, 'x');
    for (int sent = 0; sent < kTotalSize; sent += kPartSize) {
        if (!AwaitPartTaken(owner, request.requestor, request.property, -1))
            return;
        XChangeProperty(owner.display, request.requestor, request.property, owner.offered, 8, PropModeReplace,
                        part.data(), kPartSize);
        XFlush(owner.display);
        Say("waiting");
        if (owner.mode == "incr-stop")
            return;
        // The next part comes only after the pause, whether or not the requestor took this one.
        poll(nullptr, 0, kTrickleMilliseconds);
    }
}

void Answer(const SOwner& owner, const XSelectionRequestEvent& request) {
    Say("request " + NameOf(owner.display, request.target));
    if (owner.closes) {
        AskWindowsToClose(owner);
        Say("waiting");
        return;
    }
    if (owner.mode != "silent" && request.target == owner.targets) {
        const Atom types[] = {owner.targets, owner.offered};
        XChangeProperty(owner.display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(types), 2);
        Notify(owner, request, request.property);
        return;
    }
    if (request.target == owner.offered && (owner.mode == "incr-stop" || owner.mode == "trickle")) {
        SendInParts(owner, request);
        return;
    }
    if (request.target == owner.offered && owner.mode == "late") {
        Say("waiting");
        poll(nullptr, 0, kLateMilliseconds);
        const char text[] = "25";
        XChangeProperty(owner.display, request.requestor, request.property, owner.offered, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(text), 2);
        Notify(owner, request, request.property);
        XSync(owner.display, False);
        Say("answered");
        return;
    }
    Say("waiting");
}

} // namespace

int main(int count, char** arguments) {
    if (count < 3)
        return 2;
    SOwner owner{};
    owner.display = XOpenDisplay(nullptr);
    if (!owner.display)
        return 1;
    owner.mode = arguments[1];
    owner.closes = count > 3 && std::strcmp(arguments[2], "--close") == 0;
    owner.window = XCreateSimpleWindow(owner.display, DefaultRootWindow(owner.display), 0, 0, 1, 1, 0, 0, 0);
    owner.clipboard = XInternAtom(owner.display, "CLIPBOARD", False);
    owner.targets = XInternAtom(owner.display, "TARGETS", False);
    owner.incr = XInternAtom(owner.display, "INCR", False);
    owner.offered = XInternAtom(owner.display, arguments[count - 1], False);
    owner.protocols = XInternAtom(owner.display, "WM_PROTOCOLS", False);
    owner.deleteWindow = XInternAtom(owner.display, "WM_DELETE_WINDOW", False);
    XSetSelectionOwner(owner.display, owner.clipboard, owner.window, CurrentTime);
    if (XGetSelectionOwner(owner.display, owner.clipboard) != owner.window)
        return 1;
    Say("owner");
    for (;;) {
        XEvent event;
        XNextEvent(owner.display, &event);
        if (event.type == SelectionRequest)
            Answer(owner, event.xselectionrequest);
        else if (event.type == SelectionClear)
            return 0;
    }
}
