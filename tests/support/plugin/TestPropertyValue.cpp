/*
 * Gives tests a custom property value that can be queried by type id, cloned, compared and stored.
 * Only the number is written to a stream; the audio settings count in comparisons but are not
 * stored, so a value read back can differ from the one saved.
 */
#include "tests/support/plugin/TestPropertyValue.h"

#include "foundation/runtime/ObjectFactory.h"
#include "foundation/serialization/DataStream.h"

namespace Quarx::Testing {

// Throws std::bad_cast for a value of another class.
const CTestPropertyValue& CTestPropertyValue::From(const IDynamicPropertyValue& value) {
    return dynamic_cast<const CTestPropertyValue&>(value);
}

const void* CTestPropertyValue::GetConstInterface(const char* typeId) const {
    // The casts matter: each base has its own address within the object, which a void pointer
    // cannot correct later.
    if (Core::SafeStrEqual(typeId, Runtime::TypeId<IAudioInit>()))
        return static_cast<const IAudioInit*>(this);
    if (Core::SafeStrEqual(typeId, Runtime::TypeId<IPreferencesConnect>()))
        return static_cast<const IPreferencesConnect*>(this);
    return Core::SafeStrEqual(typeId, GetTypeId()) ? this : nullptr;
}

bool CTestPropertyValue::IsEqual(const IDynamicPropertyValue& other) const {
    // A value of another type gives null here and so compares unequal.
    const auto* value = Runtime::QueryInterface<CTestPropertyValue>(&other);
    return value && value->number == number && value->audioSettings == audioSettings;
}

const char* CTestPropertyValue::GetTypeId() const {
    return Runtime::TypeId<CTestPropertyValue>();
}

bool CTestPropertyValue::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return stream.WriteInt("number", number);
}

bool CTestPropertyValue::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return stream.ReadInt("number", number);
}

} // namespace Quarx::Testing

template struct Quarx::Runtime::TStaticFactory<Quarx::Testing::CTestPropertyValue,
                                               Quarx::DataModel::Objects::IDynamicPropertyValue>;
