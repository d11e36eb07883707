#pragma once

#include "foundation/core/Vector.h"

#include <array>
#include <cstdint>

namespace Quarx::Audio::MIDI {

constexpr int kMaxEventLength = 4;

/// One short MIDI message with its time.
class IConstMIDIEvent {
public:
    virtual ~IConstMIDIEvent() = default;

    /// The number of valid bytes.
    virtual int GetLength() const = 0;
    /// Null, or `kMaxEventLength` bytes whatever the length.
    virtual const uint8_t* GetData() const = 0;
    /// In samples from the start of the block.
    virtual double GetTime() const = 0;
};

class IMIDIEvent : public virtual IConstMIDIEvent {
public:
    ~IMIDIEvent() override = default;

    using IConstMIDIEvent::GetData;
    virtual uint8_t* GetData() = 0;
    virtual void SetLength(int length) = 0;
    virtual void SetTime(double time) = 0;
};

/// An event as a plain value; it never allocates. It starts as three zero bytes at time 0.
class CMIDIEvent final : public virtual IMIDIEvent {
public:
    CMIDIEvent() = default;
    CMIDIEvent(const IConstMIDIEvent& event);

    int GetLength() const override { return m_length; }
    const uint8_t* GetData() const override { return m_data.data(); }
    double GetTime() const override { return m_time; }

    uint8_t* GetData() override { return m_data.data(); }
    void SetLength(int length) override { m_length = length; }
    void SetTime(double time) override { m_time = time; }

private:
    std::array<uint8_t, kMaxEventLength> m_data{};
    int m_length = 3;
    double m_time = 0;
};

using IConstMIDIEvents = Containers::IConstVector<IConstMIDIEvent>;

/// [audio] Where outgoing events go. The events are copied.
class IMIDITarget {
public:
    virtual ~IMIDITarget() = default;

    /// Both answer whether everything was accepted.
    virtual bool SendEvent(const IConstMIDIEvent& event) = 0;
    virtual bool SendEvents(const IConstMIDIEvents& events) = 0;
};

} // namespace Quarx::Audio::MIDI
