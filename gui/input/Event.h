#pragma once

#include "foundation/geometry/Geometry.h"
#include "gui/NativeHandles.h"

namespace Quarx::GUI {

enum EKeyCode : int {
    kKeyCharacter = 0, ///< Any other single character, F1 and following included: see IKeyEvent::GetChar.
    kKeyReturn = 1,
    kKeySpace = 2,
    kKeyTab = 3,
    kKeyEscape = 4,
    kKeyShift = 5, ///< The modifier itself went down or up.
    kKeyAlt = 6,   ///< The modifier itself went down or up; also the Menu key.
    kKeyUp = 7,
    kKeyDown = 8,
    kKeyLeft = 9,
    kKeyRight = 10,
    kKeyPageUp = 11,
    kKeyPageDown = 12,
    kKeyDelete = 13,
    kKeyBackspace = 14,
    kKeyNone = 15,
};

enum EModifierKey : int { kModifierAlt = 0, kModifierShift = 1, kModifierControl = 2 };

enum EMouseButton : int { kButtonLeft = 0, kButtonRight = 1, kButtonMiddle = 2 };

/// One call of a native method, kept so that it can still be given its default processing.
class INativeEvent {
public:
    virtual ~INativeEvent() = default;

    /// Repeats the call through the given class's implementation, if it has one, and keeps the result.
    virtual void CallDefault(NativeClassHandle baseClass) const = 0;
    virtual NativeObjectHandle GetReceiver() const = 0;
    virtual NativeSelector GetSelector() const = 0;
    /// The input event that the call carried, or null.
    virtual NativeEventHandle GetNSEvent() const = 0;
    /// The call's other arguments (draw rectangle, hit point), or null.
    virtual const void* GetArguments() const = 0;
};

/// Events live on the sender's stack: a receiver keeps no reference to one.
class IEvent {
public:
    virtual ~IEvent() = default;

    virtual const INativeEvent& GetNativeEvent() const = 0;
};

class IPositionEvent : public virtual IEvent {
public:
    /// For a mouse event, the pointer in the coordinates of the receiving widget.
    virtual Core::C2DPoint GetPosition() const = 0;
};

class IMouseEvent : public virtual IPositionEvent {
public:
    /// Takes an EModifierKey; any other number answers false.
    virtual bool IsKeyPressed(int modifier) const = 0;
    /// Takes an EMouseButton; any other number answers false.
    virtual bool IsButtonPressed(int button) const = 0;
    virtual bool IsAnyButtonPressed() const = 0;
};

class IMouseWheelEvent : public virtual IEvent {
public:
    /// The vertical movement, cut toward zero.
    virtual int GetDelta() const = 0;
    virtual bool IsKeyPressed(int modifier) const = 0;
};

class IKeyEvent : public virtual IEvent {
public:
    /// An EKeyCode.
    virtual int GetKeyCode() const = 0;
    /// The character typed as a signed 8-bit value, or -1 when there is not exactly one that fits.
    virtual int GetChar() const = 0;
    virtual bool IsKeyPressed(int modifier) const = 0;
    /// How many key strokes the event stands for; keyboard controls multiply their steps by it.
    virtual int IsKeyEvent() const = 0;
};

class ISizeEvent : public virtual IEvent {
public:
    virtual Core::C2DSize GetSize() const = 0;
};

class IWindowCreateEvent : public virtual IEvent {
public:
    /// Where the native object was created.
    virtual Core::C2DRectangle GetRect() const = 0;
};

class IEnableEvent : public virtual IEvent {
public:
    virtual bool IsEnabled() const = 0;
};

} // namespace Quarx::GUI
