#pragma once

#include "audio/filter/FilterPropertiesVariations.h"
#include "foundation/core/VectorAdapter.h"

// Read-only windows on the inputs of each kind, for a filter that runs several instances of another. Sources are
// borrowed. A count of -1 reaches to the end; a new source resets every window to the whole.
namespace Quarx::Audio::DSP {

class CFilterPropertiesAdapter : public virtual IConstFilterProperties {
public:
    explicit CFilterPropertiesAdapter(const IConstFilterProperties& source);

    void SetSource(const IConstFilterProperties& source) { *this = CFilterPropertiesAdapter(source); }
    void SetRange(EInputKind kind, int first, int count);
    /// Shows the inputs of the filter's instance with that index.
    void SelectInstance(const IFilter& filter, int index);

    const IConstParamsValues& GetParamsValues() const override { return m_params; }
    const TIConstItems<StringValue>& GetStrings() const override { return m_strings; }
    const TIConstItems<CurveValue>& GetCurves() const override { return m_curves; }
    const TIConstItems<SurfaceValue>& GetSurfaces() const override { return m_surfaces; }
    const TIConstItems<CustomPropertyValue>& GetCustomPropertyValues() const override { return m_customProperties; }
    const IConstDirtyFlags& GetDirtyFlags(EInputKind kind) const override { return m_flags[kind]; }

private:
    template <class Value>
    using TItemsWindow = Containers::TConstValueVectorAdapter<Core::IRefCountItem<Value>&>;
    using FlagsWindow = Containers::TConstVectorAdapter<Core::IDirty>;

    Containers::TConstValueVectorAdapter<double> m_params;
    TItemsWindow<StringValue> m_strings;
    TItemsWindow<CurveValue> m_curves;
    TItemsWindow<SurfaceValue> m_surfaces;
    TItemsWindow<CustomPropertyValue> m_customProperties;
    TPerInputKind<FlagsWindow> m_flags;
};

/// Shows the source as it stands during one block: set the source again for the next.
class CFilterPropertiesVariationsAdapter : public virtual IConstFilterPropertiesVariations {
public:
    explicit CFilterPropertiesVariationsAdapter(const IConstFilterPropertiesVariations& source);

    void SetSource(const IConstFilterPropertiesVariations& source);
    /// A window that is not the whole drops the last entries, as far as nothing varies in it.
    void SetRange(EInputKind kind, int first, int count);
    void SelectInstance(const IFilter& filter, int index);
    void SetEntriesCount(int count);

    const IConstFilterProperties& GetCurrentProperties() const override { return m_current; }
    const IConstFilterProperties& GetPendingProperties() const override { return m_pending; }
    const IVariations& GetVariations(EInputKind kind) const override { return m_variations[kind]; }

private:
    /// A window that starts out on no values.
    class CEntryWindow : public Containers::TConstValueVectorAdapter<double> {
    public:
        using TConstValueVectorAdapter::TConstValueVectorAdapter;
        CEntryWindow();

        bool Varies() const;
    };

    const IConstFilterPropertiesVariations* m_source;
    CFilterPropertiesAdapter m_current;
    CFilterPropertiesAdapter m_pending;
    TPerInputKind<CoreUtilities::TDynamicCollection<CEntryWindow, IConstParamsValues>> m_variations;
};

} // namespace Quarx::Audio::DSP
