#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Messages.h"

namespace Quarx::Platform {

/// [main] Something that receives input events: a view or a window.
class CResponder : public CObject {
public:
    static CClass* StaticClass();

    /// Who gets the events that this responder leaves alone.
    virtual CResponder* GetNextResponder() const { return nullptr; }

protected:
    /// The method behind all of `Messages::kResponderEvents`; passes the event to the next responder.
    virtual void OnEvent(ObjectMessage message, CEvent& event);

    virtual bool OnAcceptsFirstResponder() { return false; }
    virtual bool OnBecomeFirstResponder() { return true; }
    virtual bool OnResignFirstResponder() { return true; }
};

} // namespace Quarx::Platform
