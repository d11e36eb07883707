#pragma once

#include "foundation/core/Capture.h"

#include <utility>

namespace Quarx::DataModel {

/// The change test for real numbers. A NaN differs from nothing, so it never causes an endless run of notifications.
constexpr bool Differs(double first, double second) {
    return first < second || first > second;
}

/// Stores the value and answers whether that changed the field.
template <class T>
bool StoreIfChanged(T& field, const T& value) {
    if (field == value)
        return false;
    field = value;
    return true;
}

inline bool StoreIfChanged(double& field, double value) {
    if (!Differs(field, value))
        return false;
    field = value;
    return true;
}

/// Limits the value to the range. A NaN, and any value of an inverted range, becomes the maximum.
constexpr double ClampToRange(double value, double minimum, double maximum) {
    const double raised = minimum > value ? minimum : value;
    return raised < maximum ? raised : maximum;
}

constexpr const char* TextOrEmpty(const char* text) {
    return text ? text : "";
}

/// Begins or ends a gesture on the target.
inline void ForwardGesture(Core::ICapture& target, bool captured) {
    if (captured)
        target.Capture();
    else
        target.Release();
}

/// Raises a flag for a scope: the way objects that observe each other recognise their own echo.
class CScopedFlag {
public:
    explicit CScopedFlag(bool& flag) : m_flag(flag), m_previous(std::exchange(flag, true)) {}
    CScopedFlag(const CScopedFlag&) = delete;
    CScopedFlag& operator=(const CScopedFlag&) = delete;
    ~CScopedFlag() { m_flag = m_previous; }

private:
    bool& m_flag;
    bool m_previous;
};

} // namespace Quarx::DataModel
