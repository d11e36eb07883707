#pragma once

#include "foundation/serialization/DataStream.h"
#include "foundation/serialization/ListFormat.h"

#include <iterator>

// Lists of numbers or of serializable objects, held in a `Core::Array`, a `Core::TDynamicVector` or a `std::vector`.
// The serializers borrow the vector and the item name, and live for one write or read.

namespace Quarx::Serialization {

inline bool WriteItem(IWriteDataStream& stream, const char* name, std::int32_t item) {
    return stream.WriteInt(name, item);
}
inline bool WriteItem(IWriteDataStream& stream, const char* name, float item) {
    return stream.WriteFloat(name, item);
}
inline bool WriteItem(IWriteDataStream& stream, const char* name, double item) {
    return stream.WriteDouble(name, item);
}
inline bool WriteItem(IWriteDataStream& stream, const char* name, const ISerialize& item) {
    return stream.WriteObject(name, item);
}

inline bool ReadItem(const IReadDataStream& stream, const char* name, std::int32_t& item) {
    return stream.ReadInt(name, item);
}
inline bool ReadItem(const IReadDataStream& stream, const char* name, float& item) {
    return stream.ReadFloat(name, item);
}
inline bool ReadItem(const IReadDataStream& stream, const char* name, double& item) {
    return stream.ReadDouble(name, item);
}
inline bool ReadItem(const IReadDataStream& stream, const char* name, IDeSerialize& item) {
    return stream.ReadObject(name, item);
}

/// Writes the count and every item.
template <class Vector>
class TVectorSerializer : public virtual ISerialize {
public:
    TVectorSerializer(const Vector& vector, const char* itemName) : m_vector(vector), m_itemName(itemName) {}

    bool SerializeTo(IWriteDataStream& stream) const override {
        const auto count = static_cast<std::int32_t>(std::distance(m_vector.begin(), m_vector.end()));
        bool written = stream.WriteInt(GetCountItemName(m_itemName), count);
        int index = 0;
        for (const auto& item : m_vector)
            written &= WriteItem(stream, GetIndexedItemName(m_itemName, index++), item);
        return written;
    }

private:
    const Vector& m_vector;
    const char* m_itemName;
};

/// Reads as many items as the vector has, in place.
template <class Vector>
class TVectorDeSerializer : public virtual IDeSerialize {
public:
    TVectorDeSerializer(Vector& vector, const char* itemName) : m_vector(vector), m_itemName(itemName) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override {
        bool read = true;
        int index = 0;
        for (auto& item : m_vector)
            read &= ReadItem(stream, GetIndexedItemName(m_itemName, index++), item);
        return read || stream.HasChanged();
    }

protected:
    Vector& m_vector;
    const char* m_itemName;
};

/// Gives the vector the stored count first. A count outside 0 to `kMaxStoredCount` fails and changes nothing.
/// An undo difference leaves out an unchanged count: the items are then updated, but the answer is false.
template <class Vector>
class TDynamicVectorDeSerializer : public TVectorDeSerializer<Vector> {
public:
    TDynamicVectorDeSerializer(Vector& vector, const char* itemName) : TVectorDeSerializer<Vector>(vector, itemName) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override {
        std::int32_t count = 0;
        if (!stream.ReadInt(GetCountItemName(this->m_itemName), count)) {
            if (stream.HasChanged())
                TVectorDeSerializer<Vector>::DeSerializeFrom(stream);
            return false;
        }
        if (!IsValidStoredCount(count))
            return false;

        if constexpr (requires { this->m_vector.resize(0); })
            this->m_vector.resize(static_cast<std::size_t>(count));
        else
            this->m_vector.Resize(count);
        return TVectorDeSerializer<Vector>::DeSerializeFrom(stream);
    }
};

/// Writes the vector as the nested object `name`.
template <class Vector>
bool WriteVector(IWriteDataStream& stream, const char* name, const Vector& vector, const char* itemName) {
    return stream.WriteObject(name, TVectorSerializer<Vector>(vector, itemName));
}

/// Reads the nested object `name` with a `TDynamicVectorDeSerializer`.
template <class Vector>
bool ReadVector(const IReadDataStream& stream, const char* name, Vector& vector, const char* itemName) {
    return stream.ReadObject(name, TDynamicVectorDeSerializer<Vector>(vector, itemName));
}

} // namespace Quarx::Serialization
