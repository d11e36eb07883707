#pragma once

#include "hosting/values/SavedState.h"

namespace Quarx::Audio::AUHost {

/// The state of a unit that is not loaded, with the items that a unit's adapter writes.
class CAUStateData : public PluginHost::CSavedState {
public:
    CAUStateData* Clone() const override { return new CAUStateData(*this); }
    /// In the order in which a unit's adapter writes them.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    /// Answers whether the stream had every item; an incremental one may leave some out.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    static const Item kItems[];
};

} // namespace Quarx::Audio::AUHost
