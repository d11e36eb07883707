/*
 * Runs a functor and turns whatever it throws into a result code, so no exception passes the
 * caller.
 */
#include "rtas-library/DAEError.h"

#include <new>

Result DispatchCatchingErrors(SGenFuncRetLong& functor) noexcept {
    try {
        return functor();
    } catch (const std::bad_alloc&) {
        return kErrorOutOfMemory;
    } catch (const CDAEError& error) {
        return error.GetCode();
    } catch (...) {
        return kErrorUnexpected;
    }
}
