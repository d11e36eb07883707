#pragma once

#include "gui/input/DummyEvent.h"
#include "gui/macos/NativeEvents.h"

// The toolkit's event interfaces over native calls. A record borrows the native call that it is made from.
namespace Quarx::GUI::Private {

/// Whether the `EModifierKey` was held during the input event of the call; false without one.
bool IsModifierPressed(const INativeEvent& call, int modifier);

/// Keys that have no key code of their own: they come as character keys with no character.
enum class ENamedKey { kOther, kHome, kEnd };
/// Which of them the key event is.
ENamedKey GetNamedKey(const IKeyEvent& event);

/// What the records of input events share.
template <class Interface>
class TOSXInputEvent : public virtual Interface {
public:
    explicit TOSXInputEvent(const COSXNativeNSEvent& call) : m_call(call) {}

    const INativeEvent& GetNativeEvent() const override { return m_call; }
    bool IsKeyPressed(int modifier) const override { return IsModifierPressed(m_call, modifier); }

protected:
    const COSXNativeNSEvent& m_call;
};

class COSXMouseEvent : public TOSXInputEvent<IMouseEvent> {
public:
    COSXMouseEvent(const COSXNativeNSEvent& call, bool left, bool middle, bool right)
        : TOSXInputEvent(call), m_left(left), m_middle(middle), m_right(right) {}

    /// In the receiving view.
    Core::C2DPoint GetPosition() const override;
    bool IsButtonPressed(int button) const override;
    bool IsAnyButtonPressed() const override;

private:
    bool m_left;
    bool m_middle;
    bool m_right;
};

class COSXMouseWheelEvent : public TOSXInputEvent<IMouseWheelEvent> {
public:
    using TOSXInputEvent::TOSXInputEvent;

    int GetDelta() const override;
};

class COSXKeyEvent : public TOSXInputEvent<IKeyEvent> {
public:
    using TOSXInputEvent::TOSXInputEvent;

    int GetKeyCode() const override;
    int GetChar() const override;
    int IsKeyEvent() const override { return 1; }
};

/// One modifier key went down or up. It has no default processing: the change of flags gets that once, as a whole.
class COSXModifierKeyEvent : public TOSXInputEvent<IKeyEvent> {
public:
    COSXModifierKeyEvent(const COSXNativeNSEvent& call, int keyCode) : TOSXInputEvent(call), m_keyCode(keyCode) {}

    const INativeEvent& GetNativeEvent() const override { return m_noCall; }
    int GetKeyCode() const override { return m_keyCode; }
    int GetChar() const override { return -1; }
    int IsKeyEvent() const override { return 1; }

private:
    CDummyEvent m_noCall;
    int m_keyCode;
};

/// What the records that carry one value and no native call share.
template <class Interface, class Value>
class TOSXValueEvent : public virtual Interface {
public:
    explicit TOSXValueEvent(const Value& value) : m_value(value) {}

    const INativeEvent& GetNativeEvent() const override { return m_noCall; }

protected:
    Value m_value;

private:
    CDummyEvent m_noCall;
};

class COSXPositionEvent : public TOSXValueEvent<IPositionEvent, Core::C2DPoint> {
public:
    using TOSXValueEvent::TOSXValueEvent;

    Core::C2DPoint GetPosition() const override { return m_value; }
};

class COSXSizeEvent : public TOSXValueEvent<ISizeEvent, Core::C2DSize> {
public:
    using TOSXValueEvent::TOSXValueEvent;

    Core::C2DSize GetSize() const override { return m_value; }
};

class COSXOpenEvent : public TOSXValueEvent<IWindowCreateEvent, Core::C2DRectangle> {
public:
    using TOSXValueEvent::TOSXValueEvent;

    Core::C2DRectangle GetRect() const override { return m_value; }
};

class COSXEnableEvent : public virtual IEnableEvent {
public:
    explicit COSXEnableEvent(const COSXNativeBoolEvent& call) : m_call(call) {}

    const INativeEvent& GetNativeEvent() const override { return m_call; }
    bool IsEnabled() const override { return m_call.GetArgument(); }

private:
    const COSXNativeBoolEvent& m_call;
};

} // namespace Quarx::GUI::Private
