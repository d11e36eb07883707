#include "hosting/log/HostingLog.h"

#include "foundation/system/MemMessageLog.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace Quarx::Audio::PluginHost {
namespace {

std::mutex& GetLock() {
    static auto* const lock = new std::mutex;
    return *lock;
}

Core::IMessageLog* installed = nullptr;

} // namespace

void ReportToHostingLog(Core::IMessageLog::EKind kind, const char* text) {
    const std::scoped_lock lock(GetLock());
    if (installed)
        installed->AddMessage(kind, text);
    else
        std::fprintf(stderr, "%s: %s\n", CoreUtilities::CMemMessageLog::GetKindName(kind), text);
}

Core::IMessageLog* SetHostingLog(Core::IMessageLog* log) {
    const std::scoped_lock lock(GetLock());
    return std::exchange(installed, log);
}

} // namespace Quarx::Audio::PluginHost
