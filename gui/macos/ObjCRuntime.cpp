#include "gui/macos/ObjCRuntime.h"

#include "foundation/system/Modules.h"

#include <mutex>

namespace Quarx::GUI::ObjCRuntime {
namespace {

using Platform::CClass;

class ObjCClassRegistry {
public:
    ObjCClassRegistry() { m_prefix.Format("%p_", System::CModuleInfo::FromAddress(this).GetBaseAddress()); }

    ~ObjCClassRegistry() {
        const auto lock = Lock();
        for (const auto& [name, nativeClass] : m_classes)
            nativeClass->Dispose();
    }

    std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock(m_mutex); }
    std::string MakeUnique(const char* name) const { return std::string(m_prefix.View()) + name; }

    void Add(CClass& nativeClass) {
        const auto lock = Lock();
        m_classes.emplace(nativeClass.GetName(), &nativeClass);
    }

private:
    std::recursive_mutex m_mutex;
    std::map<std::string, CClass*> m_classes;
    Core::CCharString m_prefix;
};

[[gnu::init_priority(kClassRegistryPriority)]] ObjCClassRegistry registry;

CClass* FindOrRegisterClass(const std::string& uniqueName, const std::function<CClass*()>& build) {
    const auto lock = registry.Lock();
    if (CClass* existing = GetClass(uniqueName.c_str()))
        return existing;
    CClass* made = build();
    return RegisterClass(made) ? made : nullptr;
}

} // namespace

char* MakeUniqueObjCClassName(const char* name) {
    return name ? Core::CCharString(registry.MakeUnique(name).c_str()).Duplicate() : nullptr;
}

NativeClassHandle AllocateClass(const char* name, const char* superclassName) {
    CClass* superclass = superclassName ? GetClass(superclassName) : Platform::CObject::StaticClass();
    return name ? CClass::Allocate(name, superclass) : nullptr;
}

bool RegisterClass(NativeClassHandle nativeClass) {
    if (!nativeClass)
        return false;
    nativeClass->Register();
    registry.Add(*nativeClass);
    return true;
}

NativeClassHandle GetClass(const char* name) {
    return name ? CClass::Find(name) : nullptr;
}

const char* GetClassName(NativeClassHandle nativeClass) {
    return nativeClass->GetName();
}

NativeClassHandle SetClass(NativeObjectHandle object, NativeClassHandle nativeClass) {
    return object && nativeClass ? object->SetClass(nativeClass) : nullptr;
}

NativeObjectHandle DynamicCast(NativeObjectHandle object, NativeClassHandle nativeClass) {
    return object && object->IsKindOf(nativeClass) ? object : nullptr;
}

NativeClassHandle GetOrCreateSubclass(const char* name, NativeClassHandle baseClass,
                                      const std::function<NativeClassHandle(const char* uniqueName)>& build) {
    if (!name || !baseClass)
        return nullptr;
    std::string uniqueName = registry.MakeUnique(name) + '_' + baseClass->GetName();
    // A module that is loaded again makes new classes under its old names.
    while (GetClass(uniqueName.c_str()) && GetClass(uniqueName.c_str())->GetSuperclass() != baseClass)
        uniqueName += '+';
    return FindOrRegisterClass(uniqueName, [&] { return build(uniqueName.c_str()); });
}

Platform::TRef<Platform::CObject> CreateHelperObject(const char* className, const char* variable, void* value,
                                                     void (*setUp)(NativeClassHandle)) {
    const std::string name = registry.MakeUnique(className);
    auto object = Platform::Make<Platform::CObject>(FindOrRegisterClass(name, [&] {
        CClass* helperClass = AllocateClass(name.c_str());
        if (helperClass) {
            helperClass->AddVariable(variable);
            setUp(helperClass);
        }
        return helperClass;
    }));
    if (object)
        object->SetVariable(variable, value);
    return object;
}

void RestoreClass(NativeObjectHandle object, NativeClassHandle ownClass) {
    if (object && ownClass && object->GetClass()->GetSuperclass() == ownClass)
        SetClass(object, ownClass);
}

} // namespace Quarx::GUI::ObjCRuntime
