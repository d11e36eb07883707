/*
 * Registers objects under identifiers: an object passes the filter, enters the dictionary, joins
 * the lists that the model disconnects or refreshes, and yields its derived objects. One template
 * serves the generated operations and picks its steps by type at compile time; events take a
 * shorter way.
 */
#include "SkinEngine/model/SkinModel.h"

#include "SkinEngine/model/DerivedObjects.h"

#include <memory>
#include <type_traits>

namespace Quarx::AppEngine {

using Runtime::IDynamicObject;

// A name that the filter rejects is no failure: nothing is entered, yet the derived objects are
// still tried. A taken name skips them and gives false.
template <class T>
bool ISkinModel::Add(const char* id, T* object, const ISkinModelExposure* filter, bool owned) {
    if (owned)
        Own(std::unique_ptr<T>(object));

    DataModel::Objects::IParamInfo* editableInfo = nullptr;
    if constexpr (std::is_same_v<T, DataModel::Objects::CCaptureParam>)
        editableInfo = &object->GetInfo();

    auto entry = MakeDynamicObject(object);
    IDynamicObject& interfaces = *entry;
    const bool wanted = PassesFilter(filter, id);
    const bool refused = wanted && !GetObjects().AddEntry(id, entry.release(), true);
    const bool registered = wanted && !refused;

    // An owned object is disconnected even if unregistered, since it lives until Clear. The false
    // is needed because Own already holds it, and a second owner would destroy it twice.
    if constexpr (std::is_base_of_v<Core::IDisconnect, T>) {
        if (registered || owned)
            AddDisconnectable(object, false);
    }
    if constexpr (std::is_base_of_v<DataModel::IProxyValueUpdate, T>) {
        if (registered)
            AddRefreshed(object);
    }
    return !refused && AddDerivedObjects(*this, id, interfaces, editableInfo, filter);
}

#define QUARX_DEFINE_ADD(Name, Type)                                                                                   \
    bool ISkinModel::Name(const char* id, DataModel::Type* object, const ISkinModelExposure* filter, bool owned) {     \
        return Add(id, object, filter, owned);                                                                         \
    }
QUARX_SKIN_MODEL_ADD_OPERATIONS(QUARX_DEFINE_ADD)
#undef QUARX_DEFINE_ADD

bool ISkinModel::AddEventProvider(const char* id, Core::IEventProvider* event, const ISkinModelExposure*, bool owned) {
    // Ownership goes to the entry here, not to the model's list of owned objects.
    auto entry = std::make_unique<Runtime::CDynamicObject>();
    entry->AddInterface<Core::IEventProvider>(event, owned);
    return GetObjects().AddEntry(id, entry.release(), true);
}

} // namespace Quarx::AppEngine
