#pragma once

#include "SkinEngine/model/ObjectsGroup.h"
#include "foundation/serialization/Serializable.h"

// The value of one model object in a stream, whatever its kind: a parameter, a string, a curve, a surface, a custom
// property or a group. An object of several kinds counts as the first of these. All on the model's thread.

namespace Quarx::AppEngine {

/// False for an object without a value, or when the stream fails.
bool WriteObjectValue(Serialization::IWriteDataStream& stream, const char* name, const Runtime::IDynamicObject& object);

/// A value that cannot be read returns to its default, or is kept if the stream is a difference snapshot; both count
/// as success. False for an object without a writable value, and for a group that is missing or has such a member.
/// A parameter's number that is not finite ("nan", "inf", "1e400") is refused: the parameter keeps its value, the
/// answer is false, and `refusedNumber`, when given, is set.
bool ReadObjectValue(const Serialization::IReadDataStream& stream, const char* name, Runtime::IDynamicObject& object,
                     bool* refusedNumber = nullptr);

/// The type id of the object's read-only interface, by which a file tells what it holds; null without a value.
const char* GetObjectValueTypeId(const Runtime::IDynamicObject& object);

/// Writes the value of every member under its name in the group. A group within itself is skipped and fails.
class CObjectsGroupContentSerializer : public virtual Serialization::ISerialize {
public:
    explicit CObjectsGroupContentSerializer(const DataModel::IConstObjectsGroup* group) : m_group(group) {}

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

private:
    const DataModel::IConstObjectsGroup* m_group;
};

class CObjectsGroupContentDeSerializer : public virtual Serialization::IDeSerialize {
public:
    /// `refusedNumber`, when given, is set as `ReadObjectValue` sets it for any member.
    explicit CObjectsGroupContentDeSerializer(DataModel::IObjectsGroup* group, bool* refusedNumber = nullptr)
        : m_group(group), m_refusedNumber(refusedNumber) {}

    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    DataModel::IObjectsGroup* m_group;
    bool* m_refusedNumber;
};

} // namespace Quarx::AppEngine
