/*
 * Delivers named notifications to the observers registered for exactly that name and sender.
 * Registrations hold plain pointers, so both objects are flagged, and a flagged object's
 * destructor has its entries dropped here. Posting walks a snapshot of weak references, so
 * handlers may change the list meanwhile.
 */
#include "platform/ui/runtime/NotificationCenter.h"

#include "platform/ui/runtime/NativeClass.h"

namespace Quarx::Platform {

QUARX_PLAIN_NATIVE_CLASS(CNotification, "NSNotification", CObject);

CNotificationCenter& CNotificationCenter::GetDefault() {
    // Never destroyed, so objects that die during static destruction can still be forgotten.
    static auto* const center = new CNotificationCenter;
    return *center;
}

void CNotificationCenter::AddObserver(CObject& observer, ObjectMessage message, std::string_view name,
                                      CObject& sender) {
    observer.m_inNotificationCenter = true;
    sender.m_inNotificationCenter = true;
    // Duplicates are kept: after registering twice the observer is told twice, and one removal
    // erases both.
    m_registrations.push_back(
        std::make_shared<Registration>(Registration{&observer, message.selector, std::string(name), &sender}));
}

void CNotificationCenter::RemoveObserver(const CObject& observer, std::string_view name, const CObject& sender) {
    std::erase_if(m_registrations, [&](const auto& entry) {
        return entry->observer == &observer && entry->sender == &sender && entry->name == name;
    });
}

void CNotificationCenter::Post(const char* name, CObject& sender) {
    std::vector<std::weak_ptr<Registration>> due;
    for (const auto& entry : m_registrations)
        if (entry->sender == &sender && entry->name == name)
            due.push_back(entry);

    const TRef<CObject> keepSender(&sender);
    const auto notification = Make<CNotification>();
    notification->name = name;
    notification->sender = &sender;
    for (const auto& candidate : due) {
        // An entry that an earlier handler removed is skipped. The lock keeps the selector's text
        // alive while a handler unregisters itself.
        if (const auto entry = candidate.lock()) {
            const TRef<CObject> observer(entry->observer);
            ObjectMessage{entry->selector.c_str()}.Send(observer.Get(), notification.Get());
        }
    }
}

void CNotificationCenter::Forget(const CObject& object) {
    std::erase_if(m_registrations,
                  [&](const auto& entry) { return entry->observer == &object || entry->sender == &object; });
}

} // namespace Quarx::Platform
