#pragma once

// The host program is a small launcher and the session a module that it loads. The dynamic loader looks every symbol of
// a plug-in up first among the program and the libraries that it was started with; so those are only the few that the
// launcher needs, while the session's libraries come in with the module. The editors, with the toolkit and the drawing
// libraries, are a module of their own, which the session loads the first time that a run wants an editor.
namespace Quarx::HostApp {

/// Beside the program.
constexpr const char* kSessionModulePath = "lib/orbalyn-host-session.so";
constexpr const char* kRunSessionExport = "OrbalynHostRun";

/// [main] Runs the program on its command line, as `main` would, and answers the exit status.
using RunSessionProc = int (*)(int argumentCount, char** arguments);

/// Beside the program.
constexpr const char* kEditorModulePath = "lib/orbalyn-host-editor.so";
constexpr const char* kEditorsExport = "OrbalynHostEditors";

} // namespace Quarx::HostApp
