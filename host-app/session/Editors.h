#pragma once

#include "host-app/ViewHost.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace Quarx::HostApp {

/// [main] One instance's view in a window on the screen. Destroying it takes the view out and closes the window.
class IEditorWindow {
public:
    virtual ~IEditorWindow() = default;

    /// Takes the view out of a window that the user has closed. Answers whether it is still open.
    virtual bool Poll() = 0;

    /// A PNG of what the window shows; empty when none could be taken.
    virtual std::string TakePicture() = 0;
};

/// [main] While it exists, nobody is taken to be at the display: every alert, panel, menu or waiting window that the
/// plug-in opens takes its default answer and is one line of the errors that it was given.
class IUnattendedModals {
public:
    virtual ~IUnattendedModals() = default;

    /// Whether anything modal came up.
    virtual bool HasAnswered() const = 0;
};

/// The session's editors, with the toolkit and drawing libraries that they need. The host program keeps them in a
/// module of their own, which it loads only when a run first wants an editor; the session reaches them through this
/// interface alone. They live as long as the process.
class IEditors {
public:
    /// [main] Opens the display; false when there is none.
    virtual bool OpenDisplay() = 0;

    /// [main] Puts the instance's view in a window, staggered from the screen's centre by its place, which counts from
    /// 0. The instance is borrowed; it must not render while the window is made or destroyed. Throws
    /// `std::runtime_error` without a display.
    virtual std::unique_ptr<IEditorWindow> Open(IViewHost& instance, const std::string& title, int place) = 0;

    /// [main] Answers every modal that the plug-in opens while the result lives, on `errors`, which must outlive it.
    virtual std::unique_ptr<IUnattendedModals> AnswerModals(std::ostream& errors) = 0;

    /// [main] Runs the main loop until `isDone`, which it asks after each event and each `WakeUp`.
    virtual void RunUntil(const std::function<bool()>& isDone) = 0;

    /// [any] Makes `RunUntil` ask its condition again. Also from a signal handler.
    virtual void WakeUp() = 0;

    /// [main] The name of the display once it has been lost: empty while it is there.
    virtual std::string GetLostDisplay() const = 0;

protected:
    ~IEditors() = default;
};

/// [main] Answers the editors, or null when they cannot be had. Called once, the first time a run wants an editor.
using EditorsLoader = IEditors* (*)();

} // namespace Quarx::HostApp
