#include "hosting/log/HostingLog.h"

#include "foundation/system/MemMessageLog.h"

#include <cstdio>
#include <mutex>
#include <string>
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

void ReportPluginFailure(const char* plugin, const char* during) {
    const std::string text = "\"" + std::string(plugin ? plugin : "") +
                             "\": the plug-in failed unexpectedly (it threw an exception) " + during + ".";
    ReportToHostingLog(Core::IMessageLog::kError, text.c_str());
}

Core::IMessageLog* SetHostingLog(Core::IMessageLog* log) {
    const std::scoped_lock lock(GetLock());
    return std::exchange(installed, log);
}

} // namespace Quarx::Audio::PluginHost
