#include "hosting/editor/ForeignToolkit.h"

#include "platform/system/SharedObjectNeeds.h"

namespace Quarx::Audio::PluginHost {

std::string FindGTK2Library(const std::string& sharedObject) {
    return Platform::FindNeededLibraryWhere(sharedObject, [](std::string_view name) {
        return name.starts_with("libgtk-x11-2.0.so") || name.starts_with("libgdk-x11-2.0.so");
    });
}

} // namespace Quarx::Audio::PluginHost
