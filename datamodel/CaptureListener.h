#pragma once

#include "foundation/core/Connection.h"

#include <functional>

namespace Quarx::DataModel {

/// Follows the value and the gesture of one capture object, value or factory at a time.
/// Declare it after the members that its handlers use.
class CCaptureListener {
public:
    /// `onGesture` is told whether the gesture began or ended.
    CCaptureListener(std::function<void()> onValueChanged, std::function<void(bool captured)> onGesture)
        : m_onValueChanged(std::move(onValueChanged)), m_onGesture(std::move(onGesture)) {}

    /// Leaves the source followed so far; null follows none.
    template <class Source>
    void Listen(const Source* source) {
        if (source)
            Listen(&source->GetValueChangedEvent(), &source->GetCaptureEvent(), &source->GetReleaseEvent());
        else
            Stop();
    }

    /// Each event may be null.
    void Listen(Core::IEventProvider* valueChanged, Core::IEventProvider* capture, Core::IEventProvider* release);
    void Stop();

    bool FollowsValue() const { return m_value.IsConnected(); }
    bool FollowsGesture(bool captured) const { return (captured ? m_capture : m_release).IsConnected(); }

private:
    std::function<void()> m_onValueChanged;
    std::function<void(bool)> m_onGesture;
    Core::CConnection m_value;
    Core::CConnection m_capture;
    Core::CConnection m_release;
};

} // namespace Quarx::DataModel
