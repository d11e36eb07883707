#pragma once

#include "foundation/serialization/DataStream.h"

#include <type_traits>
#include <utility>

namespace Quarx::Serialization {

inline constexpr const char* kPairNameItem = "name";
inline constexpr const char* kPairValueItem = "value";

/// A name with a value, stored as "name" and "value". T is `int`, `double`, `char*` for a text, or a persistent class.
template <class T>
class TSerializableNamedValue : public virtual ISerializable {
    static constexpr bool kIsText = std::is_same_v<T, char*>;

public:
    using Value = std::conditional_t<kIsText, Core::CCharString, T>;

    TSerializableNamedValue() = default;
    TSerializableNamedValue(const char* pairName, Value pairValue) : name(pairName), value(std::move(pairValue)) {}

    bool operator<(const TSerializableNamedValue& other) const { return name < other.name; }

    bool SerializeTo(IWriteDataStream& stream) const override {
        const bool nameWritten = stream.WriteString(kPairNameItem, name);
        return WriteValue(stream) && nameWritten;
    }

    /// What is missing is left as it is. Only a pair of texts takes that for success in a difference snapshot.
    bool DeSerializeFrom(const IReadDataStream& stream) override {
        const bool nameRead = stream.ReadText(kPairNameItem, name);
        return (ReadValue(stream) && nameRead) || (kIsText && stream.HasChanged());
    }

    Core::CCharString name;
    Value value{};

private:
    bool WriteValue(IWriteDataStream& stream) const {
        if constexpr (kIsText)
            return stream.WriteString(kPairValueItem, value);
        else if constexpr (std::is_same_v<T, int>)
            return stream.WriteInt(kPairValueItem, value);
        else if constexpr (std::is_same_v<T, double>)
            return stream.WriteDouble(kPairValueItem, value);
        else
            return stream.WriteObject(kPairValueItem, value);
    }

    bool ReadValue(const IReadDataStream& stream) {
        if constexpr (kIsText)
            return stream.ReadText(kPairValueItem, value);
        else if constexpr (std::is_same_v<T, int>)
            return stream.ReadInt(kPairValueItem, value);
        else if constexpr (std::is_same_v<T, double>)
            return stream.ReadDouble(kPairValueItem, value);
        else
            return stream.ReadObject(kPairValueItem, value);
    }
};

} // namespace Quarx::Serialization
