#pragma once

#include <optional>
#include <string>

// A hosted plug-in may end the process in the middle of a call: with exit(), abort() or a crash. The process must not
// end as if all had gone well, nor silently: it says which plug-in and which call, saves the state that was kept for
// that, and ends with its own status.
namespace Quarx::HostApp::PluginEnds {

/// The exit status of a run that a plug-in ended.
inline constexpr int kPluginEndedStatus = 4;

/// [main] From now on, an end inside a call into foreign code, on the thread of that call, is caught: exit(), abort()
/// or a crash (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT). Every other end is left as it was.
void Watch();

/// [main] The state to save when a plug-in ends the run, at `path` as the command named it, in place of the one kept
/// before: none yet while there is no text. An empty path asks for none.
void KeepState(const std::string& path, std::optional<std::string> text);

} // namespace Quarx::HostApp::PluginEnds
