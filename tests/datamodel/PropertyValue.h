/*
 * Wraps a number as a dynamic property value, so that tests can compare clones by their content
 * and notice when the object they handed over is destroyed.
 */
#pragma once

#include "datamodel/info/DynamicPropertyValue.h"

#include <functional>

namespace Quarx::Testing {

/// A custom property value that is a number, offers the interfaces added to it, and can report its destruction.
class CNumberProperty : public Runtime::CDynamicObject, public virtual DataModel::Objects::IDynamicPropertyValue {
public:
    explicit CNumberProperty(
        int number, std::function<void()> onDestroyed = [] {})
        : m_number(number), m_onDestroyed(std::move(onDestroyed)) {}
    ~CNumberProperty() override { m_onDestroyed(); }

    static int NumberOf(const IDynamicPropertyValue& value) {
        // The cast tells the classes apart: a value of another class yields -1, which differs from
        // every non-negative number.
        const auto* property = dynamic_cast<const CNumberProperty*>(&value);
        return property ? property->m_number : -1;
    }

    // The callback is not passed on, so the end of a clone is not reported.
    IDynamicPropertyValue* Clone() const override { return new CNumberProperty(m_number); }
    bool IsEqual(const IDynamicPropertyValue& other) const override { return NumberOf(other) == m_number; }
    const char* GetTypeId() const override { return "{number}"; }
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return false; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return false; }

private:
    int m_number;
    std::function<void()> m_onDestroyed;
};

} // namespace Quarx::Testing
