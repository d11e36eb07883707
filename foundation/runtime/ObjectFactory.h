#pragma once

#include "foundation/core/TextFunctions.h"
#include "foundation/core/TextMap.h"
#include "foundation/runtime/TypeInfo.h"

#include <memory>

namespace Quarx::Runtime {

class IObjectFactory {
public:
    virtual ~IObjectFactory() = default;

    /// A new object that the caller owns, as a pointer to the interface; null when the pair is unknown.
    virtual void* CreateObject(const char* classId, const char* interfaceId) const = 0;
    void* CreateObject(const char* id) const { return CreateObject(id, id); }
};

/// [any] The process-wide registry. It takes no lock: static initialisers fill it, and afterwards it is only read.
class CObjectsFactory final : public IObjectFactory {
public:
    static CObjectsFactory& Instance();

    /// The factory is borrowed. Answers false, and keeps the first factory, when the pair is taken.
    bool Register(const char* classId, const char* interfaceId, const IObjectFactory* factory);
    void Unregister(const char* classId, const char* interfaceId);
    bool CanCreateObject(const char* classId, const char* interfaceId) const;

    using IObjectFactory::CreateObject;
    void* CreateObject(const char* classId, const char* interfaceId) const override;

private:
    CoreUtilities::TTextMap<const IObjectFactory*> m_factories;
};

// Shorthands for the operations of the registry.
bool RegisterFactory(const char* classId, const char* interfaceId, const IObjectFactory* factory);
void UnregisterFactory(const char* classId, const char* interfaceId);
bool CanCreateObject(const char* classId, const char* interfaceId);
[[nodiscard]] void* CreateObject(const char* classId, const char* interfaceId);
[[nodiscard]] void* CreateObject(const char* id);

/// Null when no class of that id is registered behind the interface.
template <class Interface>
std::unique_ptr<Interface> CreateObject(const char* classId) {
    return std::unique_ptr<Interface>(static_cast<Interface*>(CreateObject(classId, TypeId<Interface>())));
}

/// Makes default-constructed objects of one class, seen through one interface. Both need a type record.
template <class Class, class Interface>
class TObjectFactory final : public IObjectFactory {
public:
    static const TObjectFactory& Instance() {
        static const TObjectFactory instance;
        return instance;
    }

    static bool Register() { return RegisterFactory(TypeId<Class>(), TypeId<Interface>(), &Instance()); }

    using IObjectFactory::CreateObject;
    void* CreateObject(const char* classId, const char* interfaceId) const override {
        if (!Core::SafeStrEqual(classId, TypeId<Class>()) || !Core::SafeStrEqual(interfaceId, TypeId<Interface>()))
            return nullptr;
        return static_cast<Interface*>(new Class());
    }
};

/// Registers a class at start-up. In the class's source file, outside every namespace, write:
///
///     template struct Quarx::Runtime::TStaticFactory<CClass, IInterface>;
template <class Class, class Interface>
struct TStaticFactory {
    static inline const bool registered = TObjectFactory<Class, Interface>::Register();
};

} // namespace Quarx::Runtime
