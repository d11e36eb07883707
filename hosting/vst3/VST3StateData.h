#pragma once

#include "hosting/values/SavedState.h"
#include "hosting/values/StateItems.h"

namespace Quarx::Audio::VST3Host {

/// The items of a hosted VST3 plug-in's state.
namespace StateItems {
using PluginHost::StateItems::kBypassed;
using PluginHost::StateItems::kChunk;
using PluginHost::StateItems::kVersion;
inline constexpr const char* kControllerChunk = "controllerChunk";
} // namespace StateItems

/// The state of a VST3 plug-in that is not loaded, written back as it was read, in the order of the record.
class CVST3StateData final : public PluginHost::CSavedState {
public:
    CSavedState* Clone() const override { return new CVST3StateData(*this); }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    /// What a plain stream lacks is forgotten; false when an item was missing.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    static constexpr Item kRecord[] = {{StateItems::kVersion, kInt},
                                       {StateItems::kBypassed, kBool},
                                       {StateItems::kChunk, kBytes},
                                       {StateItems::kControllerChunk, kBytes}};
};

} // namespace Quarx::Audio::VST3Host
