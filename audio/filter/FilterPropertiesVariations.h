#pragma once

#include "audio/filter/FilterProperties.h"

namespace Quarx::Audio::DSP {

using IVariations = Containers::IConstVector<IConstParamsValues>;

/// How a filter's inputs move during one block.
class IConstFilterPropertiesVariations {
public:
    virtual ~IConstFilterPropertiesVariations() = default;

    /// The values at the start of the block, and those to reach by its end.
    virtual const IConstFilterProperties& GetCurrentProperties() const = 0;
    virtual const IConstFilterProperties& GetPendingProperties() const = 0;

    /// No entry when nothing of the kind changed, else one with a value for each input: a parameter's change per frame,
    /// or for the other kinds 1 / frames where the item was replaced.
    virtual const IVariations& GetVariations(EInputKind kind) const = 0;
};

/// [owner] For each block: write changes into the pending set, raising their flags; `ComputeVariations`; process;
/// `CopyDirtyValues`. Those steps allocate nothing.
class CFilterPropertiesVariations : public virtual IConstFilterPropertiesVariations {
public:
    /// The two sets trade places in `CopyDirtyValues`, so do not keep these references across it.
    const CFilterProperties& GetCurrentProperties() const override { return m_sets[m_current]; }
    const CFilterProperties& GetPendingProperties() const override { return m_sets[1 - m_current]; }
    CFilterProperties& GetCurrentProperties() { return m_sets[m_current]; }
    CFilterProperties& GetPendingProperties() { return m_sets[1 - m_current]; }
    const IVariations& GetVariations(EInputKind kind) const override { return m_variations[kind]; }

    /// Sizes both sets, and reserves that many entries for each kind, but at least one.
    void Resize(const IFilter& filter, int entries);
    /// Also gives both sets the defaults, with the flags of the current set raised and those of the pending set clear.
    void ResizeAndReset(const IFilter& filter, int entries);

    void ComputeVariations(int frames);
    /// Closes the block: the sets agree, no flag is raised and there are no variations.
    void CopyDirtyValues();

    void SetEntriesCount(int count);
    void ReleaseItems();
    void CopyFrom(const IConstFilterPropertiesVariations& source);

private:
    double GetChange(EInputKind kind, int index) const;

    std::array<CFilterProperties, 2> m_sets;
    int m_current = 0;
    TPerInputKind<CoreUtilities::TDynamicCollection<CDynamicParamsValues, IConstParamsValues>> m_variations;
};

} // namespace Quarx::Audio::DSP
