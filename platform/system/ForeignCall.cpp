/*
 * Defines each thread's heads of the watch and frame chains, initially null.
 */
#include "platform/system/ForeignCall.h"

namespace Quarx::Platform {

thread_local CForeignCallWatch* CForeignCallWatch::current = nullptr;
thread_local CForeignCallFrame* CForeignCallFrame::innermost = nullptr;

} // namespace Quarx::Platform
