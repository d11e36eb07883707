#pragma once

#include <functional>
#include <type_traits>
#include <utility>

// Every callback is a command. It comes in four shapes (with or without an argument, with or without a result), and
// each can be bound to a member function or made from a lambda:
//
//     TCommand<CMeter> tick{this, &CMeter::OnTick};
//     invoker.Invoke(new CLambdaCommand([this] { Refresh(); }), true);
//
// To listen to an event, prefer a CConnection (Connection.h), which also removes the listener again.

namespace Quarx::Core {

class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
};

template <class A>
class TIArgCommand {
public:
    virtual ~TIArgCommand() = default;
    virtual void Execute(A argument) = 0;
};

template <class R>
class TIReturnCommand {
public:
    virtual ~TIReturnCommand() = default;
    virtual R Execute() = 0;
};

template <class R, class A>
class TIArgReturnCommand {
public:
    virtual ~TIArgReturnCommand() = default;
    virtual R Execute(A argument) = 0;
};

/// Calls a member function of an object that it does not own. Use it through the aliases below.
template <class Interface, class T, class R, class... A>
class TMemberCommand : public Interface {
    using Class = std::remove_const_t<T>;

public:
    using Method = std::conditional_t<std::is_const_v<T>, R (Class::*)(A...) const, R (Class::*)(A...)>;

    TMemberCommand(T* object, Method method) : m_object(object), m_method(method) {}

    R Execute(A... arguments) override { return (m_object->*m_method)(std::forward<A>(arguments)...); }

private:
    T* m_object;
    Method m_method;
};

template <class T>
using TCommand = TMemberCommand<ICommand, T, void>;
template <class T>
using TConstCommand = TMemberCommand<ICommand, const T, void>;
template <class T, class A>
using TArgCommand = TMemberCommand<TIArgCommand<A>, T, void, A>;
template <class T, class A>
using TConstArgCommand = TMemberCommand<TIArgCommand<A>, const T, void, A>;
template <class T, class R>
using TReturnCommand = TMemberCommand<TIReturnCommand<R>, T, R>;
template <class T, class R, class A>
using TArgReturnCommand = TMemberCommand<TIArgReturnCommand<R, A>, T, R, A>;

/// Calls a copyable function object that it keeps. Use it through the aliases below.
template <class Interface, class R, class... A>
class TFunctionCommand : public Interface {
public:
    explicit TFunctionCommand(std::function<R(A...)> function) : m_function(std::move(function)) {}

    R Execute(A... arguments) override { return m_function(std::forward<A>(arguments)...); }

private:
    std::function<R(A...)> m_function;
};

using CLambdaCommand = TFunctionCommand<ICommand, void>;
// The most used one; Command.cpp instantiates it.
extern template class TFunctionCommand<ICommand, void>;
template <class A>
using TLambdaArgCommand = TFunctionCommand<TIArgCommand<A>, void, A>;
template <class R>
using TLambdaReturnCommand = TFunctionCommand<TIReturnCommand<R>, R>;
template <class R, class A>
using TLambdaArgReturnCommand = TFunctionCommand<TIArgReturnCommand<R, A>, R, A>;

template <class Command>
class TArgCommandWrapper;

/// Binds the argument of a `TArgCommand`. An owned argument, which must be a pointer, is deleted with the wrapper.
template <class T, class A>
class TArgCommandWrapper<TArgCommand<T, A>> : public ICommand {
public:
    TArgCommandWrapper(TArgCommand<T, A> command, A argument, bool owned = false)
        : m_command(std::move(command)), m_argument(argument), m_owned(owned) {}
    TArgCommandWrapper(const TArgCommandWrapper&) = delete;
    TArgCommandWrapper& operator=(const TArgCommandWrapper&) = delete;

    ~TArgCommandWrapper() override {
        if constexpr (std::is_pointer_v<A> && std::is_class_v<std::remove_pointer_t<A>>) {
            if (m_owned)
                delete m_argument;
        }
    }

    void Execute() override { m_command.Execute(m_argument); }

private:
    TArgCommand<T, A> m_command;
    A m_argument;
    bool m_owned;
};

} // namespace Quarx::Core
