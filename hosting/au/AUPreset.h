#pragma once

#include "audio/connections/Preset.h"
#include "foundation/core/CharString.h"
#include "platform/au/AudioUnit.h"

namespace Quarx::Audio::AUHost {

/// [main] One of a unit's factory presets, known by the number that the unit gave it.
class CAUPreset : public virtual Plugin::IPreset {
public:
    CAUPreset() = default;
    CAUPreset(Platform::AU::SInt32 number, Platform::AU::AudioUnit unit) : m_number(number), m_unit(unit) {}
    CAUPreset(const CAUPreset& other) : m_number(other.m_number), m_unit(other.m_unit), m_name(other.m_name) {}
    CAUPreset& operator=(const CAUPreset& other);

    /// Asks the unit each time; the last name found stays when it has none.
    const char* GetName() const override;
    /// Answers whether the unit took it.
    bool Apply() override;

    Platform::AU::SInt32 GetNumber() const { return m_number; }

private:
    Platform::AU::SInt32 m_number = 0;
    Platform::AU::AudioUnit m_unit = nullptr;
    mutable Core::CCharString m_name;
};

} // namespace Quarx::Audio::AUHost
