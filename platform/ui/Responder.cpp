/*
 * Registers one handler for all of the responder events and forwards each to the virtual OnEvent,
 * whose default hands the event on along the chain.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/runtime/NativeClass.h"

namespace Quarx::Platform {

CClass* CResponder::StaticClass() {
    static CClass* const responderClass = [] {
        TNativeClass<CResponder> builder("NSResponder", CObject::StaticClass());
        for (const ObjectMessage message : Messages::kResponderEvents)
            builder.Add(message, [](CObject* self, Selector selector, CObject* argument) {
                // An argument that is not a CEvent is dropped here; the selector tells OnEvent
                // which message came.
                if (CEvent* event = As<CEvent>(argument))
                    static_cast<CResponder*>(self)->OnEvent({selector}, *event);
            });
        return builder.Bind<&CResponder::OnAcceptsFirstResponder>(Messages::kAcceptsFirstResponder)
            .Bind<&CResponder::OnBecomeFirstResponder>(Messages::kBecomeFirstResponder)
            .Bind<&CResponder::OnResignFirstResponder>(Messages::kResignFirstResponder)
            .Register();
    }();
    return responderClass;
}

void CResponder::OnEvent(ObjectMessage message, CEvent& event) {
    // Sent as a message, not as a direct OnEvent call, so that a method overridden at run time
    // also takes part.
    const TRef<CResponder> next(GetNextResponder());
    message.Send(next.Get(), &event);
}

} // namespace Quarx::Platform
