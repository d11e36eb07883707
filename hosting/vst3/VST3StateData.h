#pragma once

#include "hosting/values/SavedState.h"

namespace Quarx::Audio::VST3Host {

/// The items of a hosted VST3 plug-in's state.
namespace StateItems {
inline constexpr const char* kVersion = "version";
inline constexpr const char* kBypassed = "bypassed";
inline constexpr const char* kChunk = "chunk";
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
