#pragma once

#include "foundation/system/MTEventProvider.h"

#include <atomic>

namespace Quarx::Audio::Plugin {

/// The last control change that was received.
class IConstMIDICCMessage {
public:
    virtual ~IConstMIDICCMessage() = default;

    /// From 1 to 16; 0 before the first message.
    virtual int GetChannel() const = 0;
    virtual int GetController() const = 0;
    virtual int GetValue() const = 0;

    /// Notified when the message differs from the one before.
    virtual Core::IEventProvider& GetChangeEvent() const = 0;
    /// Notified for every message.
    virtual Core::IEventProvider& GetReceiveEvent() const = 0;
};

class IMIDICCMessage : public virtual IConstMIDICCMessage {
public:
    virtual void SetChannel(int channel) = 0;
    virtual void SetController(int controller) = 0;
    virtual void SetValue(int value) = 0;

    /// With `force`, the message counts as changed even when it is equal.
    virtual void Set(const IConstMIDICCMessage& message, bool force) = 0;
};

/// [any] Read on any thread, and written on the audio thread, where its listeners run too. Constructing one allocates.
class CMIDICCMessage : public virtual IMIDICCMessage {
public:
    int GetChannel() const override { return m_channel; }
    int GetController() const override { return m_controller; }
    int GetValue() const override { return m_value; }
    Core::IEventProvider& GetChangeEvent() const override { return m_changed; }
    Core::IEventProvider& GetReceiveEvent() const override { return m_received; }

    void SetChannel(int channel) override { Announce(m_channel.exchange(channel) != channel); }
    void SetController(int controller) override { Announce(m_controller.exchange(controller) != controller); }
    void SetValue(int value) override { Announce(m_value.exchange(value) != value); }
    void Set(const IConstMIDICCMessage& message, bool force) override;

    /// Notifies nobody, and answers whether anything changed.
    bool SetSilently(int channel, int controller, int value);

private:
    void Announce(bool changed);

    std::atomic<int> m_channel = 0;
    std::atomic<int> m_controller = 0;
    std::atomic<int> m_value = 0;
    mutable System::CMTEventProvider m_changed;
    mutable System::CMTEventProvider m_received;
};

} // namespace Quarx::Audio::Plugin
