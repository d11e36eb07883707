#pragma once

#include "datamodel/objects/CaptureParam.h"
#include "foundation/core/Connection.h"
#include "tests/support/EventCounter.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace Quarx::Testing {

using namespace DataModel;
using namespace DataModel::Objects;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline CParamInfo Range(double minimum, double maximum, double defaultValue = 0, int type = kParamTypeReal) {
    return CParamInfo(type, minimum, maximum, defaultValue);
}

/// Spells an object's events in their order: "[" for a capture, "v" for a value change, "]" for a release.
class CEventTrace {
public:
    explicit CEventTrace(const auto& object)
        : m_capture(object.GetCaptureEvent(), [this] { m_trace += '['; }),
          m_value(object.GetValueChangedEvent(), [this] { m_trace += 'v'; }),
          m_release(object.GetReleaseEvent(), [this] { m_trace += ']'; }) {}

    /// The events since the last call.
    std::string Take() { return std::exchange(m_trace, {}); }

private:
    std::string m_trace;
    Core::CConnection m_capture;
    Core::CConnection m_value;
    Core::CConnection m_release;
};

} // namespace Quarx::Testing
