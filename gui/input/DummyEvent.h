#pragma once

#include "gui/input/Event.h"

namespace Quarx::GUI::Private {

/// An event that no native call stands behind.
class CDummyEvent : public virtual IEvent, public virtual INativeEvent {
public:
    const INativeEvent& GetNativeEvent() const override { return *this; }

    void CallDefault(NativeClassHandle) const override {}
    NativeObjectHandle GetReceiver() const override { return nullptr; }
    NativeSelector GetSelector() const override { return {}; }
    NativeEventHandle GetNSEvent() const override { return nullptr; }
    const void* GetArguments() const override { return nullptr; }
};

/// An event that says nothing beyond the native call behind it, which must outlive it.
class CEvent : public virtual IEvent {
public:
    explicit CEvent(const INativeEvent& nativeEvent) : m_nativeEvent(nativeEvent) {}

    const INativeEvent& GetNativeEvent() const override { return m_nativeEvent; }

private:
    const INativeEvent& m_nativeEvent;
};

} // namespace Quarx::GUI::Private
