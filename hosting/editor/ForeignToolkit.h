#pragma once

#include "platform/system/SharedObjectNeeds.h"

#include <string>

namespace Quarx::Audio::PluginHost {

/// [main] The GTK 2 library that a plug-in's shared object needs, itself or through the libraries that it needs, or
/// why that could not be told. GTK 2 cannot run beside this process's GTK 3: an editor made with it must not be
/// opened.
Platform::SNeededLibrarySearch FindGTK2Library(const std::string& sharedObject);

} // namespace Quarx::Audio::PluginHost
