/*
 * Looks for GTK 2 by the start of the library's file name, so that a versioned libgtk-x11-2.0.so.0
 * matches too.
 */
#include "hosting/editor/ForeignToolkit.h"

namespace Quarx::Audio::PluginHost {

Platform::SNeededLibrarySearch FindGTK2Library(const std::string& sharedObject) {
    return Platform::FindNeededLibraryWhere(sharedObject, [](std::string_view name) {
        return name.starts_with("libgtk-x11-2.0.so") || name.starts_with("libgdk-x11-2.0.so");
    });
}

} // namespace Quarx::Audio::PluginHost
