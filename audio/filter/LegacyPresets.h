#pragma once

#include "audio/filter/ParamsValues.h"

namespace Quarx::Audio::DSP {

/// A preset that is compiled into a filter: a value for each input parameter.
struct SLegacyPreset {
    const char* name;
    CParamsValues values;
};

using ILegacyPresets = Containers::IConstVector<SLegacyPreset>;

class CLegacyPresets : public virtual ILegacyPresets {
public:
    /// The array is borrowed, and may be null.
    explicit CLegacyPresets(int count = 0, const SLegacyPreset* presets = nullptr)
        : m_count(presets ? count : 0), m_presets(presets) {}

    int GetCount() const override { return m_count; }
    const SLegacyPreset& GetConstAt(int index) const override { return m_presets[index]; }

private:
    int m_count;
    const SLegacyPreset* m_presets;
};

} // namespace Quarx::Audio::DSP
