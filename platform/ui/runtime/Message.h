#pragma once

#include "platform/ui/runtime/Object.h"

namespace Quarx::Platform {

/// A selector together with the type of its methods. A message to null, or one that the receiver does not respond
/// to, does nothing and answers zero.
template <class Result, class... Arguments>
struct TMessage {
    using Function = Result (*)(CObject* self, Selector selector, Arguments...);

    Result Send(CObject* receiver, Arguments... arguments) const {
        return SendThrough(receiver ? receiver->GetClass() : nullptr, receiver, arguments...);
    }

    /// Runs the method that the given class has, whatever the receiver's own class does with the message.
    Result SendThrough(const CClass* through, CObject* receiver, Arguments... arguments) const {
        const CClass::Method* method = through && receiver ? through->FindMethod(selector) : nullptr;
        if (!method)
            return Result();
        return reinterpret_cast<Function>(method->implementation)(receiver, selector, arguments...);
    }

    /// The super call: runs the method that `caller` overrides.
    Result SendSuper(Function caller, CObject* receiver, Arguments... arguments) const {
        const CClass* owner = receiver->GetClass()->FindOwner(selector, Erase(caller));
        return SendThrough(owner ? owner->GetSuperclass() : nullptr, receiver, arguments...);
    }

    bool AddTo(CClass* target, Function function, std::string_view types = {}) const {
        return target && target->AddMethod(selector, Erase(function), types);
    }

    Selector selector;

private:
    static CClass::Implementation Erase(Function function) {
        return reinterpret_cast<CClass::Implementation>(function);
    }
};

using PlainMessage = TMessage<void>;
using QueryMessage = TMessage<bool>;
/// Input events, notifications and actions: one object, no result.
using ObjectMessage = TMessage<void, CObject*>;

} // namespace Quarx::Platform
