#pragma once

#include "foundation/runtime/DynamicObject.h"
#include "foundation/serialization/StdContainerSerializer.h"
#include "hosting/values/TypedPropertyValue.h"

namespace Quarx::Audio::PluginHost {

/// A property value that is one list of records: equal to another of its type whose records are equal, and stored as
/// the item `Derived::kListItem`, each record under `Derived::kRecordPrefix` and its number. `Derived::kRecords` names
/// the member that holds them. A table that keeps its records in an order of its own restores it after a read in
/// `Derived::Reorder`.
template <class Derived>
class TRecordListValue : public TTypedPropertyValue<Derived> {
public:
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override {
        const auto* table = Runtime::QueryInterface<Derived>(&other);
        return table && table->*Derived::kRecords == GetSelf().*Derived::kRecords;
    }

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override {
        return stream.WriteObject(Derived::kListItem, Serialization::TStdContainerSerializer(
                                                          GetSelf().*Derived::kRecords, Derived::kRecordPrefix));
    }

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override {
        Derived& self = static_cast<Derived&>(*this);
        const bool read = stream.ReadObject(Derived::kListItem, Serialization::TStdContainerDeSerializer(
                                                                    self.*Derived::kRecords, Derived::kRecordPrefix));
        if constexpr (requires { self.Reorder(); })
            self.Reorder();
        return read || stream.HasChanged();
    }

private:
    const Derived& GetSelf() const { return static_cast<const Derived&>(*this); }
};

} // namespace Quarx::Audio::PluginHost
