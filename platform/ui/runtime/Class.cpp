#include "platform/ui/runtime/Class.h"

#include "platform/ui/UIBounds.h"
#include "platform/ui/runtime/Object.h"

#include <array>
#include <atomic>
#include <cstring>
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

/// An answer that a thread keeps at hand, with the text of the selector whose address found it.
struct alignas(64) SRecentAnswer {
    const CClass* receiverClass = nullptr;
    Selector selector = nullptr;
    uint64_t generation = 0;
    const CClass::Method* method = nullptr;
    char text[kMaxRecentSelectorCharacters + 1] = {};
};

/// Answers by class and selector address, one place for each pair and the last one kept: a paint and an invalidation
/// send a message at every step of their walks up the views, and a class's own table takes a lock and a hash on
/// memory that has gone cold since the last tick.
constexpr std::size_t kRecentAnswers = 64;
thread_local std::array<SRecentAnswer, kRecentAnswers> recentAnswers;

SRecentAnswer& RecentAnswerOf(const CClass* receiverClass, Selector selector) {
    const auto key = reinterpret_cast<uintptr_t>(receiverClass) ^ (reinterpret_cast<uintptr_t>(selector) << 1);
    return recentAnswers[(key * UINT64_C(0x9E3779B97F4A7C15)) >> (64 - 6)];
}
static_assert(kRecentAnswers == 1u << 6);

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
    // A selector's memory may be reused for another name, so the text must still agree.
    const uint64_t generation = methodsGeneration;
    SRecentAnswer& recent = RecentAnswerOf(this, selector);
    if (recent.receiverClass == this && recent.selector == selector && recent.generation == generation &&
        std::strcmp(recent.text, selector) == 0)
        return recent.method;
    const Method* method = FindKnownMethod(selector);
    if (const std::size_t length = std::strlen(selector); length <= kMaxRecentSelectorCharacters) {
        recent.receiverClass = this;
        recent.selector = selector;
        recent.generation = generation;
        recent.method = method;
        std::memcpy(recent.text, selector, length + 1);
    }
    return method;
}

const CClass::Method* CClass::FindKnownMethod(Selector selector) const {
    const std::lock_guard lock(m_foundMutex);
    if (const uint64_t generation = methodsGeneration;
        generation != m_foundGeneration || m_found.size() >= kMaxFoundSelectors) {
        m_found.clear();
        m_foundGeneration = generation;
    }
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
