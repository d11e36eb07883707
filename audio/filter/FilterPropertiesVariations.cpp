#include "audio/filter/FilterPropertiesVariations.h"

namespace Quarx::Audio::DSP {

void CFilterPropertiesVariations::Resize(const IFilter& filter, int entries) {
    for (CFilterProperties& set : m_sets)
        set.Resize(filter);
    SetEntriesCount(std::max(entries, 1));
    for (const EInputKind kind : kInputKinds) {
        for (CDynamicParamsValues& entry : m_variations[kind])
            entry.Resize(GetInputsCount(filter, kind));
    }
    SetEntriesCount(0);
}

void CFilterPropertiesVariations::ResizeAndReset(const IFilter& filter, int entries) {
    Resize(filter, entries);
    for (CFilterProperties& set : m_sets)
        set.ResizeAndReset(filter);
    GetPendingProperties().ClearDirtyFlags();
}

void CFilterPropertiesVariations::ComputeVariations(int frames) {
    const double factor = GetPerFrameFactor(frames);
    for (const EInputKind kind : kInputKinds) {
        m_variations[kind].Resize(GetPendingProperties().IsAnyDirty(kind) ? 1 : 0, false);
        const IDirtyFlags& flags = GetPendingProperties().GetDirtyFlags(kind);
        for (CDynamicParamsValues& entry : m_variations[kind]) {
            entry.Resize(flags.GetCount());
            for (int index = 0; index < flags.GetCount(); ++index)
                entry.SetValue(index, flags[index].IsDirty() ? GetChange(kind, index) * factor : 0);
        }
    }
}

double CFilterPropertiesVariations::GetChange(EInputKind kind, int index) const {
    if (kind != kParams)
        return 1;
    return GetPendingProperties().GetParamsValues()[index] - GetCurrentProperties().GetParamsValues()[index];
}

void CFilterPropertiesVariations::CopyDirtyValues() {
    GetCurrentProperties().CopyDirtyFrom(GetPendingProperties());
    m_current = 1 - m_current;
    for (CFilterProperties& set : m_sets)
        set.ClearDirtyFlags();
    SetEntriesCount(0);
}

void CFilterPropertiesVariations::SetEntriesCount(int count) {
    for (auto& entries : m_variations)
        entries.Resize(count, false);
}

void CFilterPropertiesVariations::ReleaseItems() {
    for (CFilterProperties& set : m_sets)
        set.ReleaseItems();
}

void CFilterPropertiesVariations::CopyFrom(const IConstFilterPropertiesVariations& source) {
    GetCurrentProperties().CopyFrom(source.GetCurrentProperties());
    GetPendingProperties().CopyFrom(source.GetPendingProperties());
    for (const EInputKind kind : kInputKinds) {
        const IVariations& entries = source.GetVariations(kind);
        m_variations[kind].Resize(entries.GetCount(), false);
        for (int entry = 0; entry < entries.GetCount(); ++entry)
            m_variations[kind][entry] = entries[entry];
    }
}

} // namespace Quarx::Audio::DSP
