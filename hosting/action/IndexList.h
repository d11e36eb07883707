#pragma once

#include "foundation/serialization/Serializable.h"

#include <vector>

namespace Quarx::Audio::PluginHost {

/// A list of integers as "<prefix>Count", "<prefix>0", "<prefix>1" and so on. Reading replaces the list, and fails
/// on a missing item or an implausible count.
class CIndexList : public virtual Serialization::ISerializable {
public:
    explicit CIndexList(const char* prefix) : m_prefix(prefix) {}

    std::vector<int> items;

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    const char* m_prefix;
};

} // namespace Quarx::Audio::PluginHost
