/*
 * Maps pairs of class id and interface id to borrowed factories, and creates objects by passing a
 * request on to the factory found. The free functions forward to the single process-wide instance,
 * which static initialisers reach through `TStaticFactory`.
 */
#include "foundation/runtime/ObjectFactory.h"

namespace Quarx::Runtime {
namespace {

// Order matters: class `A` behind interface `B` has the key `A-B`, which differs from `B-A`.
Core::CCharString MakeKey(const char* classId, const char* interfaceId) {
    return Core::CCharString(classId) + "-" + interfaceId;
}

} // namespace

CObjectsFactory& CObjectsFactory::Instance() {
    // Constructed on first use, so registration works from any source file's static initialisers,
    // whatever order they run in.
    static CObjectsFactory instance;
    return instance;
}

bool CObjectsFactory::Register(const char* classId, const char* interfaceId, const IObjectFactory* factory) {
    return factory && m_factories.try_emplace(MakeKey(classId, interfaceId), factory).second;
}

// The registry keeps only a pointer, so a factory that dies earlier than the registry's last use
// must be unregistered first.
void CObjectsFactory::Unregister(const char* classId, const char* interfaceId) {
    m_factories.erase(MakeKey(classId, interfaceId));
}

bool CObjectsFactory::CanCreateObject(const char* classId, const char* interfaceId) const {
    return m_factories.contains(MakeKey(classId, interfaceId));
}

void* CObjectsFactory::CreateObject(const char* classId, const char* interfaceId) const {
    const auto found = m_factories.find(MakeKey(classId, interfaceId));
    return found == m_factories.end() ? nullptr : found->second->CreateObject(classId, interfaceId);
}

bool RegisterFactory(const char* classId, const char* interfaceId, const IObjectFactory* factory) {
    return CObjectsFactory::Instance().Register(classId, interfaceId, factory);
}

void UnregisterFactory(const char* classId, const char* interfaceId) {
    CObjectsFactory::Instance().Unregister(classId, interfaceId);
}

bool CanCreateObject(const char* classId, const char* interfaceId) {
    return CObjectsFactory::Instance().CanCreateObject(classId, interfaceId);
}

void* CreateObject(const char* classId, const char* interfaceId) {
    return CObjectsFactory::Instance().CreateObject(classId, interfaceId);
}

// Serves types registered as their own interface, under a key such as `A-A`.
void* CreateObject(const char* id) {
    return CreateObject(id, id);
}

// The plug-in module exports the flags of these three.
template struct __attribute__((visibility("default"))) TStaticFactory<float, float>;
// Instantiating the struct also defines `registered`, whose initialiser performs the registration.
// Class and interface coincide, so the one-argument `CreateObject` finds it and returns a new
// double set to zero.
template struct __attribute__((visibility("default"))) TStaticFactory<double, double>;
template struct __attribute__((visibility("default"))) TStaticFactory<char, char>;

} // namespace Quarx::Runtime
