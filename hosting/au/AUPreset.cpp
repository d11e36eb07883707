/*
 * Finds and applies a factory preset by the unit's own number, not by its position in the list.
 */
#include "hosting/au/AUPreset.h"

#include "gui/macos/HostWindows.h"
#include "platform/au/FactoryPresets.h"

namespace Quarx::Audio::AUHost {

using namespace Platform::AU;

CAUPreset& CAUPreset::operator=(const CAUPreset& other) {
    m_number = other.m_number;
    m_unit = other.m_unit;
    m_name = other.m_name;
    return *this;
}

// With presets numbered 10 and 20, number 20 is found at index 1. The result points into m_name,
// which a later call may overwrite.
const char* CAUPreset::GetName() const {
    CArray* presets = nullptr;
    UInt32 size = sizeof presets;
    if (AudioUnitGetProperty(m_unit, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &presets, &size) !=
        noErr)
        return m_name;
    for (CFIndex index = 0; index < CFArrayGetCount(presets); ++index) {
        const AUPreset* record = GetPresetRecord(CFArrayGetValueAtIndex(presets, index));
        if (record && record->presetNumber == m_number) {
            // The record belongs to the array, so its name must be converted before the array is
            // released.
            GUI::CFStringToCharString(record->presetName, m_name);
            break;
        }
    }
    CFRelease(presets);
    return m_name;
}

bool CAUPreset::Apply() {
    if (!m_unit)
        return false;
    const AUPreset preset{m_number, CFSTR("")};
    return AudioUnitSetProperty(m_unit, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &preset,
                                sizeof preset) == noErr;
}

} // namespace Quarx::Audio::AUHost
