#include "datamodel/info/DynamicPropertyValue.h"

#include "foundation/runtime/ObjectFactory.h"

namespace Quarx::DataModel::Objects {

void* CEmptyDynamicPropertyValue::GetInterface(const char* typeId) {
    return const_cast<void*>(GetConstInterface(typeId));
}

const void* CEmptyDynamicPropertyValue::GetConstInterface(const char* typeId) const {
    return Core::SafeStrEqual(typeId, Runtime::TypeId<CEmptyDynamicPropertyValue>()) ? this : nullptr;
}

bool CEmptyDynamicPropertyValue::IsEqual(const IDynamicPropertyValue& other) const {
    return Runtime::QueryInterface<CEmptyDynamicPropertyValue>(&other) != nullptr;
}

const char* CEmptyDynamicPropertyValue::GetTypeId() const {
    return Runtime::TypeId<CEmptyDynamicPropertyValue>();
}

} // namespace Quarx::DataModel::Objects

template struct Quarx::Runtime::TStaticFactory<Quarx::DataModel::Objects::CEmptyDynamicPropertyValue,
                                               Quarx::DataModel::Objects::IDynamicPropertyValue>;
