#pragma once

#include "datamodel/factories/CaptureObjectFactory.h"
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
    /// Makes the value a copy of `value`, which may be the value itself, without notifying. The copy of the last call
    /// takes the new values in place where its class can (`CopyFrom`), so that a stream of like values asks for no
    /// memory; a reference to the value stays valid until the next call either way.
    void HoldCopyOf(const Value& value) {
        Core::CopyValueInto(value, m_copy);
        m_value.Set(m_copy.get(), false);
    }

private:
    static const Value* CreateInitialValue();

    Core::TOwnership<const Value> m_value;
    /// What `HoldCopyOf` made, which `m_value` borrows from then on.
    Core::TValueCopy<const Value&> m_copy;
};

template <class Object>
class TCloningCaptureObject : public TConstCloningCaptureObject<Object>, public virtual Object::WritableInterface {
public:
    using TConstCloningCaptureObject<Object>::TConstCloningCaptureObject;

    /// Keeps a copy and notifies every time: such values are not compared.
    void SetValue(typename Object::ValueType value) override {
        this->HoldCopyOf(value);
        this->NotifyValueChanged();
    }

    void Capture() override { this->SetCaptured(true); }
    void Release() override { this->SetCaptured(false); }
};

} // namespace Quarx::DataModel::Objects
