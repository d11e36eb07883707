/*
 * Connects one pair of handlers to a source's three events, replacing the connections made before.
 */
#include "datamodel/CaptureListener.h"

namespace Quarx::DataModel {

void CCaptureListener::Listen(Core::IEventProvider* valueChanged, Core::IEventProvider* capture,
                              Core::IEventProvider* release) {
    // Otherwise a null event would leave the former source's connection in place.
    Stop();
    if (capture)
        m_capture = {*capture, std::bind(m_onGesture, true)};
    if (release)
        m_release = {*release, std::bind(m_onGesture, false)};
    if (valueChanged)
        m_value = {*valueChanged, m_onValueChanged};
}

void CCaptureListener::Stop() {
    m_capture.Disconnect();
    m_release.Disconnect();
    m_value.Disconnect();
}

} // namespace Quarx::DataModel
