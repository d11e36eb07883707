#pragma once

#include <algorithm>
#include <cstddef>

namespace Quarx::Platform {

/// [any] The function of that name in the system's GL library (GLU's for a name that starts with "glu"), loaded the
/// first time that any is wanted; null when there is none.
void* FindOpenGLFunction(const char* name);

/// A function's name as a template argument.
template <std::size_t length>
struct SOpenGLName {
    constexpr SOpenGLName(const char (&name)[length]) { std::copy_n(name, length, text); }
    char text[length];
};

/// A call of the GL function of that type and name, which looks the function up the first time that it is made: a
/// program that never draws with GL maps none of its libraries. Without the function it does nothing and answers
/// zero, as GL does without a current context.
template <class Function, SOpenGLName name>
struct TOpenGLCall;

template <class Result, class... Arguments, SOpenGLName name>
struct TOpenGLCall<Result(Arguments...), name> {
    /// [main] On the thread whose context is current, as GL's own.
    static Result Call(Arguments... arguments) {
        static const auto function = reinterpret_cast<Result (*)(Arguments...)>(FindOpenGLFunction(name.text));
        if (!function)
            return Result();
        return function(arguments...);
    }
};

} // namespace Quarx::Platform

/// The call of the GL function declared by that name in the system's headers.
#define QUARX_OPENGL_CALL(name) (&::Quarx::Platform::TOpenGLCall<decltype(::name), #name>::Call)
