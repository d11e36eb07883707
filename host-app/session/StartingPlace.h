#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Where and how the command's files are made, taken before any plug-in runs: a plug-in may change the process's
// current folder and its mask of permissions at any time, from any thread, and neither may decide where the files
// that the user named land or who may read them.
namespace Quarx::HostApp::StartingPlace {

/// [main] Takes the current folder and the mask, and opens the folder of each of the paths (the files to write, as
/// the command names them), once they were checked and before any plug-in is loaded; a path that names a standard
/// stream through the system's links to descriptors ("/dev/stdout") is reached through the kept copy of that stream
/// (Platform::StandardDescriptors). Each call takes them anew.
void Take(const std::vector<std::string>& outputs);

/// [any] The path by which the file that `path` named at the start is reached now: through its folder as it was
/// opened, or from the current folder of the start; the path itself before `Take`, and for standard streams.
std::string Locate(const std::string& path);

/// [any] The current folder at the start, as an absolute path: for messages and new names.
std::string GetFolder();

/// [any] The permissions of a new file, as the mask at the start leaves them.
mode_t GetNewFileMode();

} // namespace Quarx::HostApp::StartingPlace
