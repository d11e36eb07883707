#pragma once

#include "foundation/serialization/DataStream.h"

// Stores a record that is nothing but integers, given as a table of its fields.
namespace Quarx::Audio::PluginHost {

template <class Record>
struct TIntegerField {
    const char* name;
    int Record::*member;
};

bool WriteFields(Serialization::IWriteDataStream& stream, const auto& record, const auto& fields) {
    bool written = true;
    for (const auto& [name, member] : fields)
        written &= stream.WriteInt(name, record.*member);
    return written;
}

/// A field that is missing keeps its value.
bool ReadFields(const Serialization::IReadDataStream& stream, auto& record, const auto& fields) {
    bool read = true;
    for (const auto& [name, member] : fields)
        read &= stream.ReadInt(name, record.*member);
    return read || stream.HasChanged();
}

} // namespace Quarx::Audio::PluginHost
