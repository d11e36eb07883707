#pragma once

#include "host-app/session/Options.h"

namespace Quarx::HostApp {

/// Makes sure, before anything is read or shown, that every file that the options will write can be written: its
/// folder exists and takes new files, it is no folder itself, no two options name it, and it is none of the inputs.
/// Throws `std::runtime_error` that names the file and the reason.
void CheckOutputPaths(const SOptions& options);

/// The same for one file, without the comparisons.
void CheckWritable(const std::string& path);

} // namespace Quarx::HostApp
