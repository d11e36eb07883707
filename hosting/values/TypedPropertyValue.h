/*
 * Supplies type queries, cloning and the type name to a property value class that passes itself as
 * Derived. Both interface queries end in GetConstInterface, which answers for Derived itself and
 * passes other ids to Base.
 */
#pragma once

#include "datamodel/info/DynamicPropertyValue.h"
#include "foundation/core/TextFunctions.h"

#include <type_traits>
#include <utility>

namespace Quarx::Audio::PluginHost {

/// What follows from a property value's type record and its copy constructor. Other queries go to `Base`.
template <class Derived, class Base = DataModel::Objects::IDynamicPropertyValue>
class TTypedPropertyValue : public Base {
public:
    using Base::Base;

    void* GetInterface(const char* interfaceId) override {
        return const_cast<void*>(std::as_const(*this).GetConstInterface(interfaceId));
    }

    const void* GetConstInterface(const char* interfaceId) const override {
        if (Core::SafeStrEqual(interfaceId, Runtime::TypeId<Derived>()))
            return &GetSelf();
        // The plain interface has no implementation to pass the query to, so the chain of bases
        // ends here with null.
        if constexpr (std::is_same_v<Base, DataModel::Objects::IDynamicPropertyValue>)
            return nullptr;
        else
            return Base::GetConstInterface(interfaceId);
    }

    DataModel::Objects::IDynamicPropertyValue* Clone() const override { return new Derived(GetSelf()); }
    const char* GetTypeId() const override { return Runtime::TypeId<Derived>(); }

private:
    // Holds only while Derived is the very class that inherits from this instantiation.
    const Derived& GetSelf() const { return static_cast<const Derived&>(*this); }
};

} // namespace Quarx::Audio::PluginHost
