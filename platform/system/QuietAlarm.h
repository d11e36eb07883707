#pragma once

namespace Quarx::Platform {

/// Rings once when it has not been set again for its delay: a deadline that a busy thread keeps moving on without
/// waking whoever waits for it. The kernel keeps each alarm's deadline, and one thread of the process, which sleeps
/// until some alarm rings, waits for them all.
class CQuietAlarm {
public:
    /// Called on the alarms' own thread; it must take no lock that a caller of `Stop` or of the destructor holds.
    using Ring = void (*)(void* context);

    /// [any] Borrows the context until `Stop`.
    CQuietAlarm(Ring ring, void* context);
    /// [any] As `Stop`.
    ~CQuietAlarm();
    CQuietAlarm(const CQuietAlarm&) = delete;
    CQuietAlarm& operator=(const CQuietAlarm&) = delete;

    /// [any] Has it ring `milliseconds` from now, whatever it was set to before. One call of the system, which
    /// allocates nothing and waits for nothing, so the audio thread may make it. Does nothing once stopped; never
    /// at once with `Stop`.
    void Set(int milliseconds);

    /// [any] No ring comes after it returns; a ring that is running meanwhile ends first. Never from inside a ring.
    void Stop();

    /// [any] False where the system gave no timer; such an alarm never rings.
    bool IsValid() const { return m_timer >= 0; }

private:
    friend class CQuietAlarmWatch;

    /// Called by the watching thread when the kernel says the deadline passed.
    void RingIfDue();

    Ring m_ring;
    void* m_context;
    int m_timer = -1;
};

} // namespace Quarx::Platform
