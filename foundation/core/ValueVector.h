#pragma once

#include "foundation/core/DynamicVector.h"
#include "foundation/core/Vector.h"

namespace Quarx::Containers {

/// Values seen as T and kept as `Stored`: `ValueVector<double>`, `ValueVector<const char*, CCharString>`,
/// `ValueVector<IRefCountItem<X>&, RefCountItemPtr<X>>`. Where T is a reference to what `Stored` points at, an entry
/// starts empty and must be set before `GetValue` reads it; `GetStored` tells.
template <class T, class Stored = T>
class ValueVector : public virtual IValueVector<T>, public virtual ICount {
public:
    ValueVector() = default;
    explicit ValueVector(int count) : m_values(count) {}

    int GetCount() const override { return m_values.GetCount(); }
    void SetCount(int count) override { Resize(count); }
    void Resize(int count, bool allowShrink = true) { m_values.Resize(count, allowShrink); }

    T GetValue(int index) const override {
        if constexpr (std::is_convertible_v<const Stored&, T>)
            return m_values[index];
        else
            return *m_values[index];
    }

    void SetValue(int index, T value) override {
        if constexpr (std::is_reference_v<T> && std::is_pointer_v<Stored>)
            m_values[index] = &value;
        else
            m_values[index] = value;
    }

    void Append(T value) {
        m_values.Append(Stored());
        SetValue(GetCount() - 1, value);
    }

    Stored& GetStored(int index) { return m_values[index]; }
    const Stored& GetStored(int index) const { return m_values[index]; }

private:
    Core::TDynamicVector<Stored> m_values;
};

/// References to objects that the vector does not own.
template <class Object, class Reference = const Object&>
using TPointersValueVector = ValueVector<Reference, std::remove_reference_t<Reference>*>;

} // namespace Quarx::Containers
