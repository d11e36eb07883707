#pragma once

#include "platform/system/ForeignCall.h"
#include "platform/vst3/Base.h"
#include "platform/vst3/RefCounted.h"

#include <utility>

// Calls of the methods of a plug-in's objects. Each goes through the guard of foreign calls, since a plug-in written in
// C++ may let an exception out of any of them.
namespace Steinberg {

/// [any] `(object->*method)(arguments...)`; `kInternalError` when it threw.
template <class Object, class Method, class... Arguments>
tresult CallPlugin(Object* object, Method method, Arguments&&... arguments) noexcept {
    return Quarx::Platform::CallForeign({Quarx::Platform::GetMethodTable(object)}, tresult{kInternalError},
                                        [&] { return (object->*method)(std::forward<Arguments>(arguments)...); });
}

/// [any] The same for a method that answers no result code: `fallback` when it threw.
template <class Result, class Object, class Method, class... Arguments>
Result AskPlugin(Result fallback, Object* object, Method method, Arguments&&... arguments) noexcept {
    return Quarx::Platform::CallForeign({Quarx::Platform::GetMethodTable(object)}, fallback,
                                        [&] { return (object->*method)(std::forward<Arguments>(arguments)...); });
}

/// The same for an object that is held.
template <class Object, class Method, class... Arguments>
tresult CallPlugin(const TPtr<Object>& object, Method method, Arguments&&... arguments) noexcept {
    return CallPlugin(object.Get(), method, std::forward<Arguments>(arguments)...);
}

template <class Result, class Object, class Method, class... Arguments>
Result AskPlugin(Result fallback, const TPtr<Object>& object, Method method, Arguments&&... arguments) noexcept {
    return AskPlugin(fallback, object.Get(), method, std::forward<Arguments>(arguments)...);
}

} // namespace Steinberg
