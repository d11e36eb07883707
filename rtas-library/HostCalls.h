#pragma once

#include "platform/host/HostLibrary.h"
#include "rtas-library/LibraryTypes.h"

/// Calls a function of the host's library, or tells why it cannot.
template <class Function, class... Arguments>
Result CallHost(Function SHostLibrary::*function, Arguments... arguments) {
    const SHostLibrary* library = GetHostLibrary();
    if (!library)
        return kErrorHostLibraryMissing;
    if (!(library->*function))
        return kErrorHostFunctionMissing;
    if constexpr (std::is_void_v<decltype((library->*function)(arguments...))>) {
        (library->*function)(arguments...);
        return kNoError;
    } else {
        return (library->*function)(arguments...);
    }
}

/// What a function of the host's library answers; zero or null when there is no such function.
template <class Value, class... Parameters>
Value AskHost(Value (*SHostLibrary::*function)(Parameters...), std::type_identity_t<Parameters>... arguments) {
    const SHostLibrary* library = GetHostLibrary();
    return library && library->*function ? (library->*function)(arguments...) : Value();
}

/// [any]
inline Result SendHostRequest(const SHostRequest& request) {
    return CallHost(&SHostLibrary::sendRequest, &request);
}

inline bool HostHasFacility(FourCharCode query) {
    int32_t answer = 0;
    return CallHost(&SHostLibrary::query, query, &answer) == kNoError && answer != 0;
}
