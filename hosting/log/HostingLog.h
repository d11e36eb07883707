#pragma once

#include "foundation/system/MessageLog.h"

// Where the hosts say what they did in a plug-in's stead: a bound that a plug-in passed, an editor that is not shown.
// Without a log of the program's own, each message is written to the standard error as "Kind: text".
namespace Quarx::Audio::PluginHost {

/// [any] Copies the text. Messages from several threads are reported one at a time.
void ReportToHostingLog(Core::IMessageLog::EKind kind, const char* text);

/// [any] Says that a hosted plug-in threw an exception, which the host caught, during what it was asked to do (as in
/// "while it took its stored state"). `plugin` is its name, or its path before it has one.
void ReportPluginFailure(const char* plugin, const char* during);

/// [main] Seam for tests: the log that takes the messages from now on, which the caller keeps alive until it is
/// replaced; null goes back to the standard error. Answers the previous one.
Core::IMessageLog* SetHostingLog(Core::IMessageLog* log);

} // namespace Quarx::Audio::PluginHost
