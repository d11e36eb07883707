#pragma once

#include "foundation/runtime/DynamicObject.h"
#include "foundation/runtime/TypeInfo.h"
#include "foundation/serialization/Serializable.h"

namespace Quarx::DataModel::Objects {

/// The value of a custom property: an object that the data model only copies, compares and stores.
class IDynamicPropertyValue : public virtual Runtime::IDynamicObject, public virtual Serialization::ITypeSerializable {
public:
    /// The caller owns the copy.
    virtual IDynamicPropertyValue* Clone() const = 0;
    virtual bool IsEqual(const IDynamicPropertyValue& other) const = 0;
};

/// Stands wherever no value was given. It answers only the query for its own class id.
class CEmptyDynamicPropertyValue : public virtual IDynamicPropertyValue {
public:
    void* GetInterface(const char* typeId) override;
    const void* GetConstInterface(const char* typeId) const override;

    IDynamicPropertyValue* Clone() const override { return new CEmptyDynamicPropertyValue; }
    bool IsEqual(const IDynamicPropertyValue& other) const override;

    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(const Serialization::IReadDataStream&) override { return true; }
};

} // namespace Quarx::DataModel::Objects

QUARX_TYPE_INFO(Quarx::DataModel::Objects::IDynamicPropertyValue, "IDynamicPropertyValue",
                "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}");
QUARX_TYPE_INFO(Quarx::DataModel::Objects::CEmptyDynamicPropertyValue, "CEmptyDynamicPropertyValue",
                "{161949FE-1A10-44e5-80F6-0B946CA65F5B}");
