#pragma once

#include "platform/ui/runtime/Message.h"

namespace Quarx::Platform {

/// Builds the run-time class of one of the layer's own C++ types.
template <class T>
class TNativeClass {
public:
    TNativeClass(const char* name, CClass* superclass)
        : m_class(CClass::Allocate(name, superclass, []() -> CObject* { return new T; })) {}

    template <class Result, class... Arguments>
    TNativeClass& Add(TMessage<Result, Arguments...> message,
                      typename TMessage<Result, Arguments...>::Function function) {
        message.AddTo(m_class, function);
        return *this;
    }

    /// Answers the message with a member function, which C++ subclasses may override.
    template <auto Member, class Result, class... Arguments>
    TNativeClass& Bind(TMessage<Result, Arguments...> message) {
        return Add(message, [](CObject* self, Selector, Arguments... arguments) -> Result {
            return (static_cast<T*>(self)->*Member)(arguments...);
        });
    }

    CClass* Register() {
        m_class->Register();
        return m_class;
    }

private:
    CClass* m_class;
};

} // namespace Quarx::Platform

/// Defines `StaticClass` for a type that adds no method, and makes the class known by name from the start.
#define QUARX_PLAIN_NATIVE_CLASS(Type, name, Base)                                                                     \
    CClass* Type::StaticClass() {                                                                                      \
        static CClass* const nativeClass = TNativeClass<Type>(name, Base::StaticClass()).Register();                   \
        return nativeClass;                                                                                            \
    }                                                                                                                  \
    [[maybe_unused]] static const CClass* const kRegistered##Type = Type::StaticClass()
