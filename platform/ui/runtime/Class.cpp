#include "platform/ui/runtime/Class.h"

#include "platform/ui/UIBounds.h"
#include "platform/ui/runtime/Object.h"

#include <atomic>
#include <mutex>

namespace Quarx::Platform {
namespace {

struct ClassTable {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<CClass>, std::less<>> classes;
};

/// Never destroyed: modules dispose their classes from static destructors, in any order.
ClassTable& GetTable() {
    static auto* const table = new ClassTable;
    return *table;
}

/// Counts the changes of any class's methods, which may change what a subclass finds.
std::atomic<uint64_t> methodsGeneration = 1;

} // namespace

CClass* CClass::Allocate(std::string_view name, CClass* superclass, Factory factory) {
    if (!superclass && !factory)
        return nullptr;
    std::shared_ptr<CClass> made(new CClass);
    made->m_name = name;
    made->m_superclass = superclass ? superclass->shared_from_this() : nullptr;
    made->m_factory = factory ? factory : superclass->m_factory;

    const std::lock_guard lock(GetTable().mutex);
    return GetTable().classes.emplace(name, made).second ? made.get() : nullptr;
}

CClass* CClass::Find(std::string_view name) {
    const std::lock_guard lock(GetTable().mutex);
    const auto found = GetTable().classes.find(name);
    return found != GetTable().classes.end() && found->second->m_registered ? found->second.get() : nullptr;
}

void CClass::Register() {
    const std::lock_guard lock(GetTable().mutex);
    m_registered = true;
}

void CClass::Dispose() {
    const auto keepAlive = shared_from_this();
    const std::lock_guard lock(GetTable().mutex);
    m_methods.clear();
    ++methodsGeneration;
    std::erase_if(GetTable().classes, [this](const auto& entry) { return entry.second.get() == this; });
}

bool CClass::AddMethod(Selector selector, Implementation implementation, std::string_view types) {
    if (m_registered || !selector || !implementation)
        return false;
    if (!m_methods.emplace(selector, Method{implementation, std::string(types)}).second)
        return false;
    ++methodsGeneration;
    return true;
}

bool CClass::AddVariable(std::string_view name) {
    return !m_registered && m_variables.emplace(name).second;
}

bool CClass::IsSubclassOf(const CClass* other) const {
    return this == other || (m_superclass && m_superclass->IsSubclassOf(other));
}

bool CClass::HasVariable(std::string_view name) const {
    return m_variables.contains(name) || (m_superclass && m_superclass->HasVariable(name));
}

const CClass::Method* CClass::FindMethod(Selector selector) const {
    if (!selector)
        return nullptr;
    if (!m_registered)
        return LookUp(selector);
    const std::lock_guard lock(m_foundMutex);
    if (const uint64_t generation = methodsGeneration;
        generation != m_foundGeneration || m_found.size() >= kMaxFoundSelectors) {
        m_found.clear();
        m_foundGeneration = generation;
    }
    // A selector's memory may be reused for another name, so the text must still agree.
    if (const auto found = m_found.find(selector); found != m_found.end() && found->second.selector == selector)
        return found->second.method;
    const Method* method = LookUp(selector);
    m_found.insert_or_assign(selector, SFound{selector, method});
    return method;
}

const CClass::Method* CClass::LookUp(Selector selector) const {
    if (const auto found = m_methods.find(std::string_view(selector)); found != m_methods.end())
        return &found->second;
    return m_superclass ? m_superclass->FindMethod(selector) : nullptr;
}

const CClass* CClass::FindOwner(Selector selector, Implementation implementation) const {
    const auto found = m_methods.find(std::string_view(selector));
    if (found != m_methods.end() && found->second.implementation == implementation)
        return this;
    return m_superclass ? m_superclass->FindOwner(selector, implementation) : nullptr;
}

CObject* CClass::CreateInstance() {
    CObject* instance = m_factory();
    instance->SetClass(this);
    return instance;
}

} // namespace Quarx::Platform
