#pragma once

#include "host-app/session/Editors.h"

#include <iosfwd>
#include <span>
#include <string>

namespace Quarx::HostApp {

/// [main] All that the host program does, with the plug-in at that path and the arguments after the program's name.
/// Answers the exit status: 0; 2 for a bad command line, found before any file is read; 3 when all was done, but the
/// plug-in showed a message while a picture was taken, which nobody could answer; or else 1. A failure writes one line
/// to `errors`, as does every word of the run; `output` gets only what was asked for: the listing, the usage or the
/// version (the audio of `--output -` goes to the process's standard output). The editors are loaded the first time
/// that the run wants one: a run without an editor, and the listing, the usage and the version, never load them.
int RunSession(const std::string& bundlePath, std::span<const std::string> arguments, EditorsLoader loadEditors,
               std::ostream& output, std::ostream& errors);

} // namespace Quarx::HostApp
