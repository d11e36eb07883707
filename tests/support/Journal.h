#pragma once

#include "foundation/core/Connection.h"

#include <sstream>
#include <utility>

namespace Quarx::Testing {

/// Writes down what happens to a capture object: "[" a capture, "]" a release, and each new value.
class CJournal {
public:
    explicit CJournal(const auto& object)
        : m_capture(object.GetCaptureEvent(), [this] { Write("["); }),
          m_release(object.GetReleaseEvent(), [this] { Write("]"); }),
          m_change(object.GetValueChangedEvent(), [this, &object] { Write(object.GetValue()); }) {}

    /// What has happened since the last call, with spaces between.
    std::string Take() { return std::exchange(m_text, {}).str(); }

private:
    void Write(const auto& entry) { m_text << (m_text.view().empty() ? "" : " ") << entry; }

    std::ostringstream m_text;
    Core::CConnection m_capture;
    Core::CConnection m_release;
    Core::CConnection m_change;
};

} // namespace Quarx::Testing
