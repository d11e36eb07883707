#pragma once

#include "platform/ui/runtime/Message.h"

namespace Quarx::Platform {

/// The argument of an observer's method.
class CNotification : public CObject {
public:
    static CClass* StaticClass();

    const char* name = "";
    CObject* sender = nullptr;
};

/// [main] Tells observers what happened to the objects that they watch. It retains neither, and forgets a registration
/// when either is deallocated.
class CNotificationCenter {
public:
    static CNotificationCenter& GetDefault();

    void AddObserver(CObject& observer, ObjectMessage message, std::string_view name, CObject& sender);
    void RemoveObserver(const CObject& observer, std::string_view name, const CObject& sender);

    /// Observers are told in the order of their registration. They may add and remove observers meanwhile.
    void Post(const char* name, CObject& sender);

private:
    friend class CObject;

    struct Registration {
        CObject* observer;
        std::string selector;
        std::string name;
        CObject* sender;
    };

    void Forget(const CObject& object);

    std::vector<std::shared_ptr<Registration>> m_registrations;
};

} // namespace Quarx::Platform
