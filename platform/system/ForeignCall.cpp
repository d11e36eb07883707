#include "platform/system/ForeignCall.h"

namespace Quarx::Platform {

thread_local CForeignCallWatch* CForeignCallWatch::current = nullptr;

} // namespace Quarx::Platform
