#include "audio/filter/FilterPropertiesAdapters.h"

namespace Quarx::Audio::DSP {
namespace {

void SelectRanges(auto& adapter, const IFilter& filter, int instance) {
    for (const EInputKind kind : kInputKinds) {
        const int count = GetInputsCount(filter, kind);
        adapter.SetRange(kind, instance * count, count);
    }
}

const IConstParamsValues& GetNoValues() {
    static const CParamsValues none;
    return none;
}

} // namespace

CFilterPropertiesAdapter::CFilterPropertiesAdapter(const IConstFilterProperties& source)
    : m_params(source.GetParamsValues()), m_strings(source.GetStrings()), m_curves(source.GetCurves()),
      m_surfaces(source.GetSurfaces()),
      m_customProperties(source.GetCustomPropertyValues()), m_flags{
                                                                FlagsWindow(source.GetDirtyFlags(kParams)),
                                                                FlagsWindow(source.GetDirtyFlags(kStrings)),
                                                                FlagsWindow(source.GetDirtyFlags(kCurves)),
                                                                FlagsWindow(source.GetDirtyFlags(kSurfaces)),
                                                                FlagsWindow(source.GetDirtyFlags(kCustomProperties))} {
}

void CFilterPropertiesAdapter::SetRange(EInputKind kind, int first, int count) {
    m_flags[kind].SetWindow(first, count);
    switch (kind) {
    case kParams:
        return m_params.SetWindow(first, count);
    case kStrings:
        return m_strings.SetWindow(first, count);
    case kCurves:
        return m_curves.SetWindow(first, count);
    case kSurfaces:
        return m_surfaces.SetWindow(first, count);
    case kCustomProperties:
        return m_customProperties.SetWindow(first, count);
    }
}

void CFilterPropertiesAdapter::SelectInstance(const IFilter& filter, int index) {
    SelectRanges(*this, filter, index);
}

CFilterPropertiesVariationsAdapter::CEntryWindow::CEntryWindow() : TConstValueVectorAdapter(GetNoValues()) {
}

bool CFilterPropertiesVariationsAdapter::CEntryWindow::Varies() const {
    for (const double change : *this) {
        if (change != 0)
            return true;
    }
    return false;
}

CFilterPropertiesVariationsAdapter::CFilterPropertiesVariationsAdapter(const IConstFilterPropertiesVariations& source)
    : m_source(&source), m_current(source.GetCurrentProperties()), m_pending(source.GetPendingProperties()) {
    SetSource(source);
}

void CFilterPropertiesVariationsAdapter::SetSource(const IConstFilterPropertiesVariations& source) {
    m_source = &source;
    m_current.SetSource(source.GetCurrentProperties());
    m_pending.SetSource(source.GetPendingProperties());
    for (const EInputKind kind : kInputKinds)
        SetRange(kind, 0, Containers::kUpToEnd);
}

void CFilterPropertiesVariationsAdapter::SetRange(EInputKind kind, int first, int count) {
    m_current.SetRange(kind, first, count);
    m_pending.SetRange(kind, first, count);

    const IVariations& entries = m_source->GetVariations(kind);
    auto& windows = m_variations[kind];
    windows.Clear();
    for (const IConstParamsValues& entry : entries)
        windows.Append(CEntryWindow(entry, first, count));

    const bool isWhole = first == 0 && count == Containers::kUpToEnd;
    while (!isWhole && windows.GetCount() > 0 && !windows[windows.GetCount() - 1].Varies())
        windows.Resize(windows.GetCount() - 1, false);
}

void CFilterPropertiesVariationsAdapter::SelectInstance(const IFilter& filter, int index) {
    SelectRanges(*this, filter, index);
}

void CFilterPropertiesVariationsAdapter::SetEntriesCount(int count) {
    for (auto& windows : m_variations)
        windows.Resize(count);
}

} // namespace Quarx::Audio::DSP
