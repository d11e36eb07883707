/*
 * Registers the exposed objects of one skin model in another. `Import` walks the source, builds
 * each full name, asks the filter and passes an `SImport` to one of two functions: `AddProxy`
 * wraps a value for use across threads, and `Share` registers the very same object and binds its
 * removal to the source. Removal compares the object's address as well as the name, so an entry
 * that has since taken the name is left alone.
 */
#include "SkinEngine/model/ModelImport.h"

#include "SkinEngine/model/SkinModel.h"
#include "datamodel/proxies/MTProxy.h"

#include <optional>

namespace Quarx::AppEngine {

using namespace DataModel;
using Core::CCharString;
using Runtime::IDynamicObject;

namespace {

// Lives for one step of the walk. All but `id` is borrowed, so whatever outlives the step must
// copy what it needs.
struct SImport {
    ISkinModel& destination;
    ISkinModel& source;
    const ISkinModelExposure* filter;
    const char* sourceName;
    CCharString id;
    IDynamicObject& object;
};

/// Nothing when the object is of another kind.
template <class Interface, auto Add>
std::optional<bool> AddProxyOfKind(const SImport& entry) {
    // An interface that names itself as its `WritableInterface` gets the writable proxy.
    constexpr bool kWritable = std::is_same_v<Interface, typename Interface::WritableInterface>;
    using Proxy = std::conditional_t<kWritable, TCaptureValueMTProxy<Interface>, TConstCaptureValueMTProxy<Interface>>;

    auto* original = Runtime::QueryInterface<Interface>(&entry.object);
    // No answer means that the next kind should be tried, while false means that the kind fitted
    // but the registration failed.
    if (!original)
        return std::nullopt;
    auto* proxy = new Proxy(original, entry.destination.GetThreadInvoker(), entry.source.GetThreadInvoker());
    return (entry.destination.*Add)(entry.id, proxy, entry.filter, true);
}

/// The first kind that an object offers decides.
constexpr std::optional<bool> (*kProxyKinds[])(const SImport&) = {
    AddProxyOfKind<ICaptureSurface, &ISkinModel::AddRefreshedSurface>,
    AddProxyOfKind<IConstCaptureSurface, &ISkinModel::AddRefreshedConstSurface>,
    AddProxyOfKind<ICaptureCurve, &ISkinModel::AddRefreshedCurve>,
    AddProxyOfKind<IConstCaptureCurve, &ISkinModel::AddRefreshedConstCurve>,
    AddProxyOfKind<ICaptureCustomProperty, &ISkinModel::AddRefreshedCustomProperty>,
    AddProxyOfKind<IConstCaptureCustomProperty, &ISkinModel::AddRefreshedConstCustomProperty>,
    AddProxyOfKind<ICaptureParam, &ISkinModel::AddRefreshedParam>,
    AddProxyOfKind<IConstCaptureParam, &ISkinModel::AddRefreshedConstParam>,
    AddProxyOfKind<ICaptureString, &ISkinModel::AddRefreshedString>,
    AddProxyOfKind<IConstCaptureString, &ISkinModel::AddRefreshedConstString>,
};

bool AddProxy(const SImport& entry) {
    // In the table each writable kind stands before its const one, so an object that offers both
    // gets a writable proxy.
    for (const auto addOfKind : kProxyKinds) {
        if (const auto added = addOfKind(entry))
            return *added;
    }
    // An object of no listed kind, such as an action, is passed over without counting as a
    // failure.
    return true;
}

void RemoveIfSame(ISkinModel& model, const char* id, const IDynamicObject* object) {
    if (model.GetObjects().FindObject(id) == object)
        model.RemoveObject(id);
}

bool Share(const SImport& entry) {
    // The binding below is made only for an entry that this call has added.
    if (!entry.destination.GetObjects().AddEntry(entry.id, &entry.object, false))
        return false;
    auto release = [&model = entry.destination, id = entry.id, object = &entry.object] {
        RemoveIfSame(model, id, object);
    };
    // The binding watches the name in the source, which lacks the prefix, while the release uses
    // the full name in the destination.
    entry.destination.AddBinding(entry.source, entry.sourceName, std::move(release));
    return true;
}

bool Import(ISkinModel& destination, ISkinModel& source, const ISkinModelExposure* filter,
            bool (*add)(const SImport&)) {
    // A source with id `eq` turns `gain` into `eq.gain`.
    CCharString prefix = source.GetId();
    if (!prefix.IsEmpty())
        prefix += ".";

    bool imported = true;
    ForEachEntry(source.GetExposedObjects(), [&](const char* name, IDynamicObject& object) {
        const SImport entry{destination, source, filter, name, prefix + name, object};
        // One failure is remembered, but the walk goes on.
        if (PassesFilter(filter, entry.id))
            imported &= add(entry);
    });
    return imported;
}

} // namespace

bool ImportObjectsWithProxies(ISkinModel& destination, ISkinModel& source, const ISkinModelExposure* filter) {
    return Import(destination, source, filter, AddProxy);
}

bool ImportObjects(ISkinModel& destination, ISkinModel& source, const ISkinModelExposure* filter) {
    return Import(destination, source, filter, Share);
}

void RemoveObjectsOfModel(ISkinModel& model, ISkinModel& other) {
    // Entries leave `model` while `other` is being walked, so the two must be different models.
    ForEachEntry(other.GetObjects(),
                 [&model](const char* id, const IDynamicObject& object) { RemoveIfSame(model, id, &object); });
}

} // namespace Quarx::AppEngine
