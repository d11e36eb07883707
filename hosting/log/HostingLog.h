#pragma once

#include "foundation/system/MessageLog.h"
#include "platform/system/ForeignCall.h"

#include <string>
#include <utility>

// Where the hosts say what they did in a plug-in's stead: a bound that a plug-in passed, an editor that is not shown.
// Without a log of the program's own, each message is written to the standard error as "Kind: text".
namespace Quarx::Audio::PluginHost {

/// [any] Copies the text. Messages from several threads are reported one at a time.
void ReportToHostingLog(Core::IMessageLog::EKind kind, const char* text);

/// [any] The plug-in's name in double quotes, as messages put it, with every control character escaped, line breaks
/// too: what a plug-in calls itself must not start a line of its own in the message. Null is an empty name.
std::string QuotePluginName(const char* name);

/// [any] Says that a hosted plug-in threw an exception, which the host caught, during what it was asked to do (as in
/// "while it took its stored state"). `plugin` is its name, or its path before it has one.
void ReportPluginFailure(const char* plugin, const char* during);

/// [any] Says that the plug-in that a document names (by its name, and its file or identity) could not be found or
/// loaded, and that the value keeps its settings; once in the process for each plug-in of a property, however many
/// values read it. The property is the one being read (`CPropertyReadScope`), where one is. `reason` follows "could not
/// be loaded", as in "(no file is there)".
void ReportPluginNotLoaded(const char* name, const std::string& where, const char* reason);

/// [any] Runs `work`, which calls into a hosted plug-in, and answers what it answers; when one of those calls threw,
/// says so as `ReportPluginFailure` does and answers false.
template <class Work>
bool WatchPluginCalls(const char* plugin, const char* during, Work&& work) {
    const Platform::CForeignCallWatch watch;
    const bool done = std::forward<Work>(work)();
    if (!watch.HasFailed())
        return done;
    ReportPluginFailure(plugin, during);
    return false;
}

/// [main] Seam for tests: the log that takes the messages from now on, which the caller keeps alive until it is
/// replaced; null goes back to the standard error. Answers the previous one.
Core::IMessageLog* SetHostingLog(Core::IMessageLog* log);

} // namespace Quarx::Audio::PluginHost
