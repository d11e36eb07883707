#pragma once

#include "hosting/values/SavedState.h"
#include "hosting/values/StateItems.h"

// The record of a hosted plug-in's state: "version", "bypassed", "uniqueID", then either "chunk" or a double "p0",
// "p1", ... for each parameter, then "programNumber" and "programName". A record without "version" is of version 1,
// whose chunk is one program's and which tells no program.
namespace Quarx::Audio::VSTHost {

inline constexpr int kStateVersion = 2;

namespace StateItems {
using PluginHost::StateItems::kBypassed;
using PluginHost::StateItems::kChunk;
using PluginHost::StateItems::kVersion;
inline constexpr const char* kUniqueID = "uniqueID";
inline constexpr const char* kParamPrefix = "p";
inline constexpr const char* kProgramNumber = "programNumber";
inline constexpr const char* kProgramName = "programName";
} // namespace StateItems

/// The name of a parameter's item.
Core::CCharString GetParamItemName(int index);

/// Keeps a record while its plug-in cannot be loaded, so that it is written back unchanged.
class CVSTStateData : public PluginHost::CSavedState {
public:
    CSavedState* Clone() const override { return new CVSTStateData(*this); }

    /// In the order of the record that it was read from.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;

    /// Takes over what the stream holds. From a snapshot, an item that is missing is one that did not change; from a
    /// plain stream, one that the record no longer has.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    int GetStoredVersion();
    void KeepParams(const Serialization::IReadDataStream& stream);
};

} // namespace Quarx::Audio::VSTHost
