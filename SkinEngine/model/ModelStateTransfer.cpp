/*
 * Copies the values of model objects into a `CModelState` and back. Saving clears the record,
 * visits the entries of the dictionary, files each object in a list for every listed interface it
 * offers, and sorts at the end. Applying keeps a fixed order of counts, nested groups, defaults
 * and saved values, so that the saved values are written last. Both directions recurse into
 * groups, and applying finds its targets by name.
 */
#include "SkinEngine/model/ModelState.h"

#include "SkinEngine/model/SkinObject.h"
#include "datamodel/info/ParamType.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

namespace Quarx::AppEngine {

using namespace DataModel;
using Core::CCharString;
using Runtime::IDynamicObject;
using Runtime::QueryInterface;

namespace {

// `SaveObject` appends this and `ApplyCounts` cuts it off by length alone, so both must use the
// same text. It views a whole literal, which is why `data()` can serve as a terminated string.
constexpr std::string_view kCountSuffix = ".count";

template <class Interface, class List>
void SaveValue(List& list, const char* id, const IDynamicObject& object) {
    const auto* source = QueryInterface<Interface>(&object);
    if (!source)
        return;
    // A reference here leads to an object that the source keeps, such as a curve, so the record
    // gets a clone and does not change with the model.
    if constexpr (std::is_reference_v<typename Interface::ValueType>)
        list.emplace_back(id, Core::CloneOf(source->GetValue()));
    else
        list.emplace_back(id, source->GetValue());
}

void SaveObject(CModelState& state, const char* id, const IDynamicObject& object) {
    // A collection `c` of 3 items is stored as `c.count` with the value 3. The object is still
    // offered to the other lists afterwards.
    if (const auto* collection = QueryInterface<ICollection>(&object))
        state.collectionCounts.emplace_back(CCharString(id) + kCountSuffix.data(), collection->GetCount());
    SaveValue<ICaptureParam>(state.params, id, object);
    SaveValue<ICaptureCurve>(state.curves, id, object);
    SaveValue<ICaptureSurface>(state.surfaces, id, object);
    SaveValue<ICaptureString>(state.strings, id, object);
    SaveValue<IConstCaptureCustomProperty>(state.properties, id, object);
    if (const auto* group = QueryInterface<IConstObjectsGroup>(&object)) {
        // The walk must stay in scope during the nested fill, as that is how a deeper call
        // recognises this group. A group met again within itself adds no item.
        if (const CGroupWalk walk(*group); !walk.IsCircular())
            FillModelState(state.groups.emplace_back(id, CModelState()).value, group->GetObjectsConst());
    }
}

/// A stored value that is not a number is ignored, as a parameter would take it for its maximum; so is one between
/// the whole numbers of a parameter that takes only those, such as a track's slot, which it would keep as it is.
template <class Interface, class Value>
bool IsApplicable(const Interface& target, const Value& value) {
    // For a discrete parameter 2.0 passes and 2.5 does not, as its floor is 2; infinities pass.
    // The test for NaN comes first because it holds for continuous parameters too.
    if constexpr (std::is_floating_point_v<Value>) {
        if (std::isnan(value))
            return false;
        if constexpr (std::is_same_v<Interface, ICaptureParam>)
            return !Objects::IsDiscreteType(target.GetInfo().GetType()) || std::isinf(value) ||
                   value == std::floor(value);
    }
    return true;
}

template <class Interface, class List>
void ApplyValues(const List& list, const ISkinDynamicObjectsDictionary& objects) {
    for (const auto& item : list) {
        auto* target = GetSkinObject<Interface>(objects, item.name);
        if (!target)
            continue;
        // An item with a null pointer or a refused number leaves its target alone. Its name still
        // counts as saved, so `ResetMissingValues` does not reset the target either.
        if constexpr (!std::is_reference_v<typename Interface::ValueType>) {
            if (IsApplicable(*target, item.value))
                target->SetValue(item.value);
        } else if (item.value) {
            target->SetValue(*item.value);
        }
    }
}

void ApplyCounts(const CModelState& state, const ISkinDynamicObjectsDictionary& objects) {
    for (const auto& item : state.collectionCounts) {
        std::string_view id = item.name.View();
        // Turns `c.count` into `c`. The minimum is needed because removing more characters than
        // the view has is undefined.
        id.remove_suffix(std::min(id.size(), kCountSuffix.size()));
        const int count = std::max(item.value, 0);
        auto* collection = GetSkinObject<ICollection>(objects, CCharString(id));
        if (collection && collection->GetCount() != count)
            collection->SetCount(count);
    }
}

/// Looks the object up anew, since an earlier write may have removed it.
template <class Interface>
void ResetValue(const ISkinDynamicObjectsDictionary& objects, const char* id) {
    if (auto* target = GetSkinObject<Interface>(objects, id, false))
        target->SetValue(DefaultValueOf(target->GetInfo()));
}

void ResetMissingValues(const CModelState& state, const ISkinDynamicObjectsDictionary& objects) {
    // The views point into the names of `state`, which must not change while the set is in use.
    std::set<std::string_view> saved;
    const auto note = [&saved](const auto& list) {
        for (const auto& item : list)
            saved.insert(item.name.View());
    };
    note(state.params);
    note(state.curves);
    note(state.surfaces);
    note(state.strings);
    note(state.properties);
    // Counts are noted under their full name, so `c.count` spares an object called `c.count`, not
    // the collection `c`.
    note(state.collectionCounts);

    ForEachEntry(objects, [&](const char* id, IDynamicObject&) {
        if (saved.contains(id))
            return;
        ResetValue<ICaptureParam>(objects, id);
        ResetValue<ICaptureCurve>(objects, id);
        ResetValue<ICaptureSurface>(objects, id);
        ResetValue<ICaptureString>(objects, id);
        ResetValue<ICaptureCustomProperty>(objects, id);
    });
}

} // namespace

void FillModelState(CModelState& state, const ISkinDynamicObjectsDictionary& objects) {
    state.Clear();
    ForEachEntry(objects, [&state](const char* id, const IDynamicObject& object) { SaveObject(state, id, object); });
    // The order of the dictionary must not show in the record, since `DeSerializeFrom` matches
    // items by position. Nested groups were sorted by their own call.
    state.SortItems();
}

void ApplyModelState(const CModelState& state, ISkinDynamicObjectsDictionary& objects, bool keepMissing) {
    ApplyCounts(state, objects);
    // The recursion follows the record and not the objects, so it ends even if a group contains
    // itself. An object that is also reachable at this level gets this level's value last.
    for (const auto& item : state.groups) {
        if (auto* group = GetSkinObject<IObjectsGroup>(objects, item.name))
            ApplyModelState(item.value, group->GetObjects(), keepMissing);
    }
    // Must come before the saved values: a reset may affect other objects, and the writes below
    // then put those right.
    if (!keepMissing)
        ResetMissingValues(state, objects);
    ApplyValues<ICaptureParam>(state.params, objects);
    ApplyValues<ICaptureCurve>(state.curves, objects);
    ApplyValues<ICaptureSurface>(state.surfaces, objects);
    ApplyValues<ICaptureString>(state.strings, objects);
    ApplyValues<ICaptureCustomProperty>(state.properties, objects);
}

} // namespace Quarx::AppEngine
