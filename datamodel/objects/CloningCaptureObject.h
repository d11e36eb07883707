#pragma once

#include "datamodel/objects/BaseCaptureObject.h"
#include "foundation/core/Ownership.h"

#include <type_traits>

namespace Quarx::DataModel::Objects {

/// A capture object whose value is an object of its own: a curve, a surface or a custom property.
template <class Object>
class TConstCloningCaptureObject : public TBaseCaptureObject<Object> {
public:
    using Value = std::remove_cvref_t<typename Object::ValueType>;

    /// Holds the very object, owned or borrowed. Null gives the kind's initial value.
    explicit TConstCloningCaptureObject(const Value* value = nullptr, bool owned = true)
        : m_value(value ? value : CreateInitialValue(), owned || !value) {}

    /// Clones the value; the description starts empty.
    TConstCloningCaptureObject(const TConstCloningCaptureObject& other)
        : TConstCloningCaptureObject(other.GetValue().Clone(), true) {}

    const Value& GetValue() const override { return *m_value; }

protected:
    /// Replaces the value without notifying.
    void HoldValue(const Value* value, bool owned) { m_value.Set(value, owned); }

private:
    static const Value* CreateInitialValue();

    Core::TOwnership<const Value> m_value;
};

template <class Object>
class TCloningCaptureObject : public TConstCloningCaptureObject<Object>, public virtual Object::WritableInterface {
public:
    using TConstCloningCaptureObject<Object>::TConstCloningCaptureObject;

    /// Keeps a clone and notifies every time: such values are not compared.
    void SetValue(typename Object::ValueType value) override {
        this->HoldValue(value.Clone(), true);
        this->NotifyValueChanged();
    }

    void Capture() override { this->SetCaptured(true); }
    void Release() override { this->SetCaptured(false); }
};

} // namespace Quarx::DataModel::Objects
