#pragma once

#include "gui/Object.h"
#include "gui/SystemObject.h"

namespace Quarx::GUI {

class CDefaultButtonManager;

/// [main] A top-level window. Its position is that of its top-left corner on the screen, and its native-destroyed event
/// says that it has closed.
class IWindow : public virtual IObject, public virtual ISystemObject {
public:
    /// Null while the window is closed.
    virtual NativeWindowHandle GetNativeWindow() const = 0;
    /// Puts the window above all others for good, and gives it the keyboard.
    virtual void ShowOnTop() = 0;

    /// Fired, before the closed event, when it is the user who closes the window.
    virtual Core::IEventProvider& GetUserClosedEvent() const = 0;
    /// Fired after every move or resize.
    virtual Core::IEventProvider& GetFrameChangedEvent() const = 0;

    /// UTF-8. The answer is valid until the next call of either.
    virtual void SetTitle(const char* title) = 0;
    virtual const char* GetTitle() const = 0;

    /// The widget of the content view, which is adopted if it has none; null while the window is closed.
    virtual IWidget* GetContentWidget() const = 0;
    /// The window takes the widget's size and follows it. An owned widget is deleted with the window or when replaced.
    virtual void SetContentWidget(IWidget& widget, bool owned) = 0;

    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    virtual void SetCloseOnEscape(bool closes) = 0;
    /// The window closes with its owner and passes it the keys that it has no use for.
    virtual void SetOwnerWindow(NativeWindowHandle owner) = 0;
};

class ICreatableWindow : public virtual IWindow, public virtual IChildCreate {
public:
    /// Opens the native window for an owner, which may be null. Answers whether it exists afterwards.
    virtual bool Create(NativeWindowHandle owner) = 0;
};

} // namespace Quarx::GUI
