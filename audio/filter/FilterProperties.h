#pragma once

#include "audio/filter/Filter.h"
#include "foundation/core/Collection.h"
#include "foundation/core/RefCountItem.h"
#include "foundation/core/ValueVector.h"

#include <array>

namespace Quarx::Audio::DSP {

/// The kinds of a filter's inputs.
enum EInputKind : int { kParams, kStrings, kCurves, kSurfaces, kCustomProperties };

inline constexpr std::array kInputKinds = {kParams, kStrings, kCurves, kSurfaces, kCustomProperties};

template <class T>
using TPerInputKind = std::array<T, kInputKinds.size()>;

int GetInputsCount(const IFilter& filter, EInputKind kind);

/// How the values of the kinds other than parameters are seen. They are shared, not copied.
using StringValue = const char*;
using CurveValue = const Math::IFunction&;
using SurfaceValue = const Math::IBinaryFunction&;
using CustomPropertyValue = const DataModel::Objects::IDynamicPropertyValue&;

template <class Value>
using TIConstItems = Containers::IConstValueVector<Core::IRefCountItem<Value>&>;
template <class Value>
using TIItems = Containers::IValueVector<Core::IRefCountItem<Value>&>;

using CDirtyFlags = CoreUtilities::TDynamicCollection<Core::CDirty, Core::IDirty>;

/// A value and a dirty flag for every input of a filter.
class IConstFilterProperties {
public:
    virtual ~IConstFilterProperties() = default;

    virtual const IConstParamsValues& GetParamsValues() const = 0;
    virtual const TIConstItems<StringValue>& GetStrings() const = 0;
    virtual const TIConstItems<CurveValue>& GetCurves() const = 0;
    virtual const TIConstItems<SurfaceValue>& GetSurfaces() const = 0;
    virtual const TIConstItems<CustomPropertyValue>& GetCustomPropertyValues() const = 0;
    virtual const IConstDirtyFlags& GetDirtyFlags(EInputKind kind) const = 0;

    bool IsAnyDirty(EInputKind kind) const;
    bool IsAnyDirty() const;
};

class IFilterProperties : public virtual IConstFilterProperties {
public:
    using IConstFilterProperties::GetCurves;
    using IConstFilterProperties::GetCustomPropertyValues;
    using IConstFilterProperties::GetDirtyFlags;
    using IConstFilterProperties::GetParamsValues;
    using IConstFilterProperties::GetStrings;
    using IConstFilterProperties::GetSurfaces;

    /// Setting an item adds a reference to it and releases the one that it replaces.
    virtual Containers::IValueVector<double>& GetParamsValues() = 0;
    virtual TIItems<StringValue>& GetStrings() = 0;
    virtual TIItems<CurveValue>& GetCurves() = 0;
    virtual TIItems<SurfaceValue>& GetSurfaces() = 0;
    virtual TIItems<CustomPropertyValue>& GetCustomPropertyValues() = 0;
    virtual IDirtyFlags& GetDirtyFlags(EInputKind kind) = 0;
};

/// [owner] Only sizing and `CopyFrom` allocate. An item that was never set, or was released, must not be
/// read.
class CFilterProperties : public virtual IFilterProperties {
public:
    const IConstParamsValues& GetParamsValues() const override { return m_params; }
    const TIConstItems<StringValue>& GetStrings() const override { return m_strings; }
    const TIConstItems<CurveValue>& GetCurves() const override { return m_curves; }
    const TIConstItems<SurfaceValue>& GetSurfaces() const override { return m_surfaces; }
    const TIConstItems<CustomPropertyValue>& GetCustomPropertyValues() const override { return m_customProperties; }
    const IConstDirtyFlags& GetDirtyFlags(EInputKind kind) const override { return m_flags[kind]; }

    Containers::IValueVector<double>& GetParamsValues() override { return m_params; }
    TIItems<StringValue>& GetStrings() override { return m_strings; }
    TIItems<CurveValue>& GetCurves() override { return m_curves; }
    TIItems<SurfaceValue>& GetSurfaces() override { return m_surfaces; }
    TIItems<CustomPropertyValue>& GetCustomPropertyValues() override { return m_customProperties; }
    IDirtyFlags& GetDirtyFlags(EInputKind kind) override { return m_flags[kind]; }

    /// Keeps the values that both sizes share.
    void Resize(const IFilter& filter);
    /// Gives every input its default and raises every flag.
    void ResizeAndReset(const IFilter& filter);

    void ClearDirtyFlags();
    void SetDirtyFlags();
    void ReleaseItems();

    /// Takes the counts, values and flags, and shares the items.
    void CopyFrom(const IConstFilterProperties& source);
    /// Takes the values that a set of the same size has flagged. The own flags stay as they are.
    void CopyDirtyFrom(const CFilterProperties& source);

private:
    template <class Value>
    using TItems = Containers::ValueVector<Core::IRefCountItem<Value>&, Core::RefCountItemPtr<Value>>;

    /// Calls `visit(kind, member)` for the four kinds of items.
    static void ForEachItemKind(auto visit);
    void ResizeKinds(auto getCount);

    CDynamicParamsValues m_params;
    TItems<StringValue> m_strings;
    TItems<CurveValue> m_curves;
    TItems<SurfaceValue> m_surfaces;
    TItems<CustomPropertyValue> m_customProperties;
    TPerInputKind<CDirtyFlags> m_flags;
};

} // namespace Quarx::Audio::DSP
