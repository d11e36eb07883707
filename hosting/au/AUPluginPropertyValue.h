#pragma once

#include "hosting/au/AUComponentIdentity.h"
#include "hosting/values/AudioPluginPropertyValue.h"
#include "hosting/values/TypedPropertyValue.h"

namespace Quarx::Audio::AUHost {

/// A hosted unit as the value of a custom property, found again by its identity. While the unit is missing the value
/// keeps its state, and writes it back unchanged.
class CAUPluginPropertyValue
    : public PluginHost::TTypedPropertyValue<CAUPluginPropertyValue, PluginHost::CAudioPluginPropertyValue> {
public:
    CAUPluginPropertyValue() = default;
    /// Shares the unit.
    CAUPluginPropertyValue(const CAUPluginPropertyValue&) = default;

    /// Same base, and the same identity.
    bool IsEqual(const IDynamicPropertyValue& other) const override;

    /// Replaces the unit, and forgets a kept state. Answers whether a unit is loaded afterwards.
    bool Load(const CAUComponentIdentity& identity, const char* name);

    /// What a document names: loaded only from a bundle in the components folders, or one that the user chose in
    /// this process, since loading runs its code. Any other leaves the value missing, and the refusal says why.
    bool LoadNamed(const CAUComponentIdentity& identity, const char* name);

    const CAUComponentIdentity& GetIdentity() const { return m_identity; }
    /// The name of the state's item: "plugin" and the identity.
    using CAudioPluginPropertyValue::GetStateKey;

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    /// Loads the unit that the record names, unless it is the present one, and restores its state.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

protected:
    std::unique_ptr<PluginHost::CSavedState> CreateSavedState() const override;
    /// "<type>_<manufacturer>_<subtype>", in decimals.
    Core::CCharString GetIdentityText() const override;

private:
    /// Takes the identity and forgets a kept state; opens the unit when `opens` says so, and is missing otherwise.
    void Replace(const CAUComponentIdentity& identity, const char* name, bool opens);

    CAUComponentIdentity m_identity;
};

} // namespace Quarx::Audio::AUHost

QUARX_TYPE_INFO(Quarx::Audio::AUHost::CAUPluginPropertyValue, "CAUPluginPropertyValue",
                "{79935EFF-4C1D-46F0-8D57-A07A821A3345}");
