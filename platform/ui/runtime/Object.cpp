/*
 * Counts references, turns the last release into a message to the object's class, and keeps its
 * named variables. The root class's method for that message deletes the object, so an override has
 * to reach it through the super call. Autoreleased objects wait in the thread's innermost pool;
 * pools form a stack and must end in reverse order.
 */
#include "platform/ui/runtime/Object.h"

#include "platform/ui/Messages.h"
#include "platform/ui/runtime/NativeClass.h"
#include "platform/ui/runtime/NotificationCenter.h"

namespace Quarx::Platform {
namespace {

/// The count of an object in "dealloc": handlers may retain and release it without starting a second one.
constexpr int kDeallocating = 1 << 30;

thread_local CAutoreleasePool* innermostPool = nullptr;

[[maybe_unused]] const CClass* const kRegistered = CObject::StaticClass();

} // namespace

CClass* CObject::StaticClass() {
    static CClass* const objectClass = TNativeClass<CObject>("NSObject", nullptr)
                                           .Add(Messages::kDealloc,
                                                [](CObject* self, Selector) {
                                                    self->WillDeallocate();
                                                    delete self;
                                                })
                                           .Register();
    return objectClass;
}

CObject::~CObject() {
    if (m_inNotificationCenter)
        CNotificationCenter::GetDefault().Forget(*this);
}

void CObject::Release() {
    if (--m_references != 0)
        return;
    m_references = kDeallocating;
    Messages::kDealloc.Send(this);
}

void CObject::Autorelease() {
    if (innermostPool)
        innermostPool->m_objects.push_back(this);
    else
        Release();
}

CClass* CObject::SetClass(CClass* newClass) {
    CClass* previous = m_class.get();
    // Null leaves the class as it was.
    if (newClass)
        m_class = newClass->shared_from_this();
    return previous;
}

void* CObject::GetVariable(std::string_view name) const {
    for (const auto& [variable, value] : m_variables)
        if (variable == name)
            return value;
    return nullptr;
}

bool CObject::SetVariable(std::string_view name, void* value) {
    if (!m_class->HasVariable(name))
        return false;
    // Dropping the old entry first keeps one per name, so the first match in `GetVariable` is the
    // current value.
    std::erase_if(m_variables, [name](const auto& variable) { return variable.first == name; });
    m_variables.emplace_back(name, value);
    return true;
}

CAutoreleasePool::CAutoreleasePool() : m_outer(std::exchange(innermostPool, this)) {
}

CAutoreleasePool::~CAutoreleasePool() {
    // A release may autorelease more objects, and they land here because this pool is still the
    // innermost. If one object's release adds two others, the second pass releases those two, and
    // only an empty list lets the outer pool take over.
    while (!m_objects.empty())
        for (CObject* object : std::exchange(m_objects, {}))
            object->Release();
    innermostPool = m_outer;
}

} // namespace Quarx::Platform
