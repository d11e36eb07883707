#pragma once

#include "gui/input/Event.h"
#include "platform/ui/Event.h"
#include "platform/ui/runtime/Message.h"

// Records of a call of a native method, one for each type of method. They live on that method's stack.
namespace Quarx::GUI::Private {

/// A call without arguments or, without a receiver, no call at all.
class COSXNativeEvent : public virtual IEvent, public virtual INativeEvent {
public:
    COSXNativeEvent() = default;
    COSXNativeEvent(NativeObjectHandle receiver, NativeSelector selector)
        : m_receiver(receiver), m_selector(selector) {}

    const INativeEvent& GetNativeEvent() const override { return *this; }

    void CallDefault(NativeClassHandle baseClass) const override { Repeat<void>(baseClass); }
    NativeObjectHandle GetReceiver() const override { return m_receiver; }
    NativeSelector GetSelector() const override { return m_selector; }
    NativeEventHandle GetNSEvent() const override { return nullptr; }
    const void* GetArguments() const override { return nullptr; }

protected:
    template <class Result, class... Arguments>
    Result Repeat(NativeClassHandle baseClass, Arguments... arguments) const {
        return Platform::TMessage<Result, Arguments...>{m_selector}.SendThrough(baseClass, m_receiver, arguments...);
    }

private:
    NativeObjectHandle m_receiver = nullptr;
    NativeSelector m_selector = nullptr;
};

class COSXNativeBoolReturnEvent : public COSXNativeEvent {
public:
    using COSXNativeEvent::COSXNativeEvent;

    void CallDefault(NativeClassHandle baseClass) const override { m_result = Repeat<bool>(baseClass); }
    bool GetResult() const { return m_result; }
    void SetResult(bool result) const { m_result = result; }

private:
    mutable bool m_result = false;
};

/// A call with one argument, whose result is not kept.
template <class Argument, class Result = void>
class TOSXNativeArgumentEvent : public COSXNativeEvent {
public:
    TOSXNativeArgumentEvent(NativeObjectHandle receiver, NativeSelector selector, Argument argument)
        : COSXNativeEvent(receiver, selector), m_argument(argument) {}

    void CallDefault(NativeClassHandle baseClass) const override { Repeat<Result>(baseClass, m_argument); }
    const Argument& GetArgument() const { return m_argument; }

private:
    Argument m_argument;
};

using COSXNativeBoolEvent = TOSXNativeArgumentEvent<bool>;
using COSXNativeNotificationEvent = TOSXNativeArgumentEvent<NativeObjectHandle>;

class COSXNativeDrawEvent : public TOSXNativeArgumentEvent<Platform::UIRect> {
public:
    using TOSXNativeArgumentEvent::TOSXNativeArgumentEvent;

    const void* GetArguments() const override { return &GetArgument(); }
};

/// The base class hears of the request, but cannot refuse it.
class COSXNativeShouldCloseEvent : public TOSXNativeArgumentEvent<NativeObjectHandle, bool> {
public:
    using TOSXNativeArgumentEvent::TOSXNativeArgumentEvent;

    bool GetAnswer() const { return true; }
};

/// A call that carries an input event. Any other argument counts as none.
class COSXNativeNSEvent : public COSXNativeEvent {
public:
    COSXNativeNSEvent(NativeObjectHandle receiver, NativeSelector selector, NativeObjectHandle argument)
        : COSXNativeEvent(receiver, selector), m_event(Platform::As<Platform::CEvent>(argument)) {}

    void CallDefault(NativeClassHandle baseClass) const override {
        if (m_defaultAllowed && m_event)
            Repeat<void, NativeObjectHandle>(baseClass, m_event);
    }
    NativeEventHandle GetNSEvent() const override { return m_event; }

private:
    NativeEventHandle m_event;
    bool m_defaultAllowed = true;
};

class COSXNativeHitTestEvent : public COSXNativeEvent {
public:
    /// The point is in the coordinates of the receiver's superview.
    COSXNativeHitTestEvent(NativeObjectHandle receiver, NativeSelector selector, Platform::UIPoint point)
        : COSXNativeEvent(receiver, selector), m_call{point} {}

    void CallDefault(NativeClassHandle baseClass) const override {
        SetResult(Repeat<NativeObjectHandle>(baseClass, m_call.point));
    }
    const void* GetArguments() const override { return &m_call; }

    Platform::UIPoint GetPoint() const { return m_call.point; }
    NativeObjectHandle GetResult() const { return m_call.result; }
    void SetResult(NativeObjectHandle view) const { m_call.result = view; }

private:
    mutable struct {
        Platform::UIPoint point;
        NativeObjectHandle result = nullptr;
    } m_call;
};

} // namespace Quarx::GUI::Private
