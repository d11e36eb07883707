#include "audio/filter/FilterProperties.h"

#include "datamodel/info/CurveInfo.h"
#include "datamodel/info/CustomPropertyInfo.h"
#include "datamodel/info/StringInfo.h"
#include "datamodel/info/SurfaceInfo.h"

namespace Quarx::Audio::DSP {
namespace {

using namespace DataModel::Objects;

template <class Object>
auto* NewItem(const Object& value) {
    return new Core::RefCountItem<const Object&, Core::OwnedPtr<Object>>(Core::CloneOf(value));
}

auto* NewDefaultItem(const IConstStringInfo& info) {
    return new Core::RefCountItem<StringValue, Core::CCharString>(info.GetDefaultValue());
}

auto* NewDefaultItem(const IConstCurveInfo& info) {
    return NewItem(info.GetDefaultFunction());
}

auto* NewDefaultItem(const IConstSurfaceInfo& info) {
    return NewItem(info.GetDefaultFunction());
}

auto* NewDefaultItem(const IConstCustomPropertyInfo& info) {
    return NewItem(info.GetDefaultValue());
}

template <class Item, class Pointer>
void ResetItems(Containers::ValueVector<Item, Pointer>& items, const auto& infos) {
    for (int index = 0; index < infos.GetCount(); ++index)
        items.GetStored(index) = Pointer::Adopt(NewDefaultItem(infos[index]));
}

template <class Items>
void ShareItems(Items& items, const auto& source) {
    // Only the stored pointers tell an entry without an item.
    const auto* stored = dynamic_cast<const Items*>(&source);
    for (int index = 0; index < source.GetCount(); ++index) {
        if (stored)
            items.GetStored(index) = stored->GetStored(index);
        else
            items.SetValue(index, source[index]);
    }
}

void ReleaseFrom(auto& items, int first) {
    for (int index = first; index < items.GetCount(); ++index)
        items.GetStored(index).Reset();
}

} // namespace

int GetInputsCount(const IFilter& filter, EInputKind kind) {
    const TPerInputKind<const Containers::IConstCount*> infos = {&filter.GetParamInfos(), &filter.GetStringInfos(),
                                                                 &filter.GetCurveInfos(), &filter.GetSurfaceInfos(),
                                                                 &filter.GetCustomPropertyInfos()};
    return infos[kind]->GetCount();
}

bool IConstFilterProperties::IsAnyDirty(EInputKind kind) const {
    for (const Core::IDirty& flag : GetDirtyFlags(kind)) {
        if (flag.IsDirty())
            return true;
    }
    return false;
}

bool IConstFilterProperties::IsAnyDirty() const {
    return std::ranges::any_of(kInputKinds, [this](EInputKind kind) { return IsAnyDirty(kind); });
}

void CFilterProperties::ForEachItemKind(auto visit) {
    visit(kStrings, &CFilterProperties::m_strings);
    visit(kCurves, &CFilterProperties::m_curves);
    visit(kSurfaces, &CFilterProperties::m_surfaces);
    visit(kCustomProperties, &CFilterProperties::m_customProperties);
}

void CFilterProperties::ResizeKinds(auto getCount) {
    m_params.Resize(getCount(kParams));
    ForEachItemKind([&](EInputKind kind, auto items) {
        ReleaseFrom(this->*items, getCount(kind));
        (this->*items).Resize(getCount(kind), false);
    });
    for (const EInputKind kind : kInputKinds)
        m_flags[kind].Resize(getCount(kind), false);
}

void CFilterProperties::Resize(const IFilter& filter) {
    ResizeKinds([&](EInputKind kind) { return GetInputsCount(filter, kind); });
}

void CFilterProperties::ResizeAndReset(const IFilter& filter) {
    Resize(filter);
    for (int index = 0; index < m_params.GetCount(); ++index)
        m_params.SetValue(index, filter.GetParamInfos()[index].GetDefault());
    ResetItems(m_strings, filter.GetStringInfos());
    ResetItems(m_curves, filter.GetCurveInfos());
    ResetItems(m_surfaces, filter.GetSurfaceInfos());
    ResetItems(m_customProperties, filter.GetCustomPropertyInfos());
    SetDirtyFlags();
}

void CFilterProperties::ClearDirtyFlags() {
    for (CDirtyFlags& flags : m_flags)
        std::ranges::fill(flags, Core::CDirty(false));
}

void CFilterProperties::SetDirtyFlags() {
    for (CDirtyFlags& flags : m_flags)
        std::ranges::fill(flags, Core::CDirty(true));
}

void CFilterProperties::ReleaseItems() {
    ForEachItemKind([this](EInputKind, auto items) { ReleaseFrom(this->*items, 0); });
}

void CFilterProperties::CopyFrom(const IConstFilterProperties& source) {
    ResizeKinds([&](EInputKind kind) { return source.GetDirtyFlags(kind).GetCount(); });
    m_params = source.GetParamsValues();
    ShareItems(m_strings, source.GetStrings());
    ShareItems(m_curves, source.GetCurves());
    ShareItems(m_surfaces, source.GetSurfaces());
    ShareItems(m_customProperties, source.GetCustomPropertyValues());
    for (const EInputKind kind : kInputKinds) {
        for (int index = 0; index < m_flags[kind].GetCount(); ++index)
            m_flags[kind][index] = Core::CDirty(source.GetDirtyFlags(kind)[index].IsDirty());
    }
}

void CFilterProperties::CopyDirtyFrom(const CFilterProperties& source) {
    for (int index = 0; index < m_params.GetCount(); ++index) {
        if (source.m_flags[kParams][index].IsDirty())
            m_params.SetValue(index, source.m_params[index]);
    }
    ForEachItemKind([&](EInputKind kind, auto items) {
        for (int index = 0; index < (this->*items).GetCount(); ++index) {
            if (source.m_flags[kind][index].IsDirty())
                (this->*items).GetStored(index) = (source.*items).GetStored(index);
        }
    });
}

} // namespace Quarx::Audio::DSP
