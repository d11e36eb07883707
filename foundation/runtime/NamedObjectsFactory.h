#pragma once

#include "foundation/runtime/TypeInfo.h"

#include <memory>

namespace Quarx::Runtime {

/// Gives access to objects by name, through new objects that stand for them.
class INamedObjectsFactory {
public:
    virtual ~INamedObjectsFactory() = default;

    /// A new object that the caller owns, as a pointer to the interface; null for an unknown name or interface.
    virtual void* CreateNamedObject(const char* name, const char* interfaceId) = 0;
};

template <class Interface>
std::unique_ptr<Interface> CreateNamedObject(INamedObjectsFactory& factory, const char* name) {
    return std::unique_ptr<Interface>(static_cast<Interface*>(factory.CreateNamedObject(name, TypeId<Interface>())));
}

} // namespace Quarx::Runtime
