#pragma once

#include "foundation/runtime/ObjectFactory.h"
#include "foundation/serialization/DataStream.h"

// For the source files of `Quarx::Math`, outside every namespace: each line gives a class its type record, its
// `GetTypeId` and its place in the registry. Class ids are stored in documents and must never change.

#define QUARX_FUNCTION_CLASS(Class, Interface, id)                                                                     \
    QUARX_TYPE_INFO(Quarx::Math::Class, #Class, id);                                                                   \
    const char* Quarx::Math::Class::GetTypeId() const {                                                                \
        return Runtime::TypeId<Class>();                                                                               \
    }                                                                                                                  \
    template struct Quarx::Runtime::TStaticFactory<Quarx::Math::Class, Quarx::Math::Interface>

/// For an instance of a class template; it also instantiates the members that the source file defines.
#define QUARX_FUNCTION_TEMPLATE(Class, Interface, typeName, id)                                                        \
    QUARX_TYPE_INFO(Quarx::Math::Class, typeName, id);                                                                 \
    template class Quarx::Math::Class;                                                                                 \
    template struct Quarx::Runtime::TStaticFactory<Quarx::Math::Class, Quarx::Math::Interface>
