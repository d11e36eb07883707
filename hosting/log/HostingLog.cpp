/*
 * Builds the hosts' messages about plug-ins and sends them to the installed log or, without one,
 * to the standard error. All reports end in ReportToHostingLog, whose lock also guards the
 * installed log and the set of plug-ins already reported.
 */
#include "hosting/log/HostingLog.h"

#include "datamodel/info/PropertyReadScope.h"
#include "foundation/system/MemMessageLog.h"
#include "platform/system/ControlCharacters.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace Quarx::Audio::PluginHost {
namespace {

std::mutex& GetLock() {
    // Never freed, so that a message sent during static destruction still finds a usable lock.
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
        std::fprintf(stderr, "%s: %s\n", CoreUtilities::CMemMessageLog::GetKindName(kind),
                     Platform::EscapeControlCharacters(text, Platform::ELineBreaks::kKeep).c_str());
}

std::string QuotePluginName(const char* name) {
    return "\"" + Platform::EscapeControlCharacters(name ? name : "") + "\"";
}

void ReportPluginFailure(const char* plugin, const char* during) {
    const std::string text =
        QuotePluginName(plugin) + ": the plug-in failed unexpectedly (it threw an exception) " + during + ".";
    ReportToHostingLog(Core::IMessageLog::kError, text.c_str());
}

void ReportPluginNotLoaded(const char* name, const std::string& where, const char* reason) {
    static auto* const reported = new std::set<std::pair<std::string, std::string>>;
    const char* const property = DataModel::Objects::CPropertyReadScope::GetReadName();
    const std::string slot = property ? property : "";
    {
        // This scope must end before the report below, which takes the same non-recursive mutex
        // and would otherwise deadlock.
        const std::scoped_lock lock(GetLock());
        // The key is property and location, not name: one file missing in two properties is
        // reported twice.
        if (!reported->emplace(slot, where).second)
            return;
    }
    const std::string text = (slot.empty() ? "" : Platform::EscapeControlCharacters(slot) + ": ") + "the plug-in " +
                             QuotePluginName(name) + " (" + Platform::EscapeControlCharacters(where) +
                             ") could not be loaded " + reason +
                             "; its settings are kept, and saved with the state, until it loads again.";
    ReportToHostingLog(Core::IMessageLog::kWarning, text.c_str());
}

Core::IMessageLog* SetHostingLog(Core::IMessageLog* log) {
    // Waits for a message in progress, so the previous log is no longer in use here once this
    // returns.
    const std::scoped_lock lock(GetLock());
    return std::exchange(installed, log);
}

} // namespace Quarx::Audio::PluginHost
