#pragma once

#include "foundation/core/Ownership.h"
#include "foundation/serialization/NamedValue.h"
#include "foundation/serialization/RuntimeDeSerializer.h"
#include "foundation/serialization/TypeSerializer.h"

namespace Quarx::Serialization {

/// A name with an object, or none, whose class is chosen at run time. T is an `ITypeSerializable` interface with
/// a type record and `Clone`. The pair owns its object, so a list that drops a pair leaks nothing; a copy clones it.
template <class T>
class TSerializableNamedTypedPointer : public virtual ISerializable {
public:
    TSerializableNamedTypedPointer() = default;
    TSerializableNamedTypedPointer(const char* pairName, std::unique_ptr<T> object)
        : name(pairName), value(std::move(object)) {}

    bool operator<(const TSerializableNamedTypedPointer& other) const { return name < other.name; }

    bool SerializeTo(IWriteDataStream& stream) const override {
        const bool nameWritten = stream.WriteString(kPairNameItem, name);
        return stream.WriteObject(kPairValueItem, CTypeSerializer(value.Get())) && nameWritten;
    }

    /// An object of the stored class is read in place. A failed read from a plain stream leaves no object.
    bool DeSerializeFrom(const IReadDataStream& stream) override {
        const bool nameRead = stream.ReadText(kPairNameItem, name);
        T* object = value.Get();
        const bool valueRead = stream.ReadObject(kPairValueItem, TRuntimeDeSerializer<T>(&object));
        if (object != value.Get())
            value.Set(object, true);
        if (!valueRead && !stream.HasChanged())
            value.Reset();
        return (nameRead && valueRead) || stream.HasChanged();
    }

    Core::CCharString name;
    Core::TOwnershipWithClone<T> value;
};

} // namespace Quarx::Serialization
