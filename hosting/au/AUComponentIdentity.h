#pragma once

#include "platform/au/ComponentManager.h"

namespace Quarx::Audio::AUHost {

/// What names a unit: its type, subtype and manufacturer codes.
struct CAUComponentIdentity {
    Platform::AU::OSType componentType = 0;
    Platform::AU::OSType componentSubType = 0;
    Platform::AU::OSType componentManufacturer = 0;

    bool operator==(const CAUComponentIdentity&) const = default;
    bool IsEmpty() const { return *this == CAUComponentIdentity(); }
    /// With flags and mask 0.
    Platform::AU::ComponentDescription ToDescription() const {
        return {componentType, componentSubType, componentManufacturer, 0, 0};
    }
};

} // namespace Quarx::Audio::AUHost
