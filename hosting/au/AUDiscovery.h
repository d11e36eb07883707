#pragma once

#include "foundation/core/CharString.h"
#include "hosting/au/AUComponentIdentity.h"
#include "hosting/au/AUPluginAdapter.h"

#include <memory>
#include <string>
#include <vector>

// Finding units in their bundles and opening them. Any one thread at a time.
namespace Quarx::Audio::AUHost {

/// One unit of a bundle, with the name to show for it.
struct CAUPluginEntry {
    CAUComponentIdentity identity;
    Core::CCharString name;
};

/// Where a file dialog starts looking.
const char* GetAUSystemFolder();
/// Without the dot.
const char* GetAUPluginExtension();

/// The units of the accepted types that the bundle describes and that are installed, in the bundle's order.
std::vector<CAUPluginEntry> EnumerateAUBundle(const char* bundlePath);

/// The folders from which a document may load units: the system's and the user's components folders.
std::vector<std::string> GetAUTrustedFolders();

/// The bundle that opening the identity would load; empty when none is installed.
std::string FindAUBundle(const CAUComponentIdentity& identity);

/// Null when the identity is empty, unknown or does not open.
std::unique_ptr<CAUPluginAdapter> InstantiateAUPlugin(const CAUComponentIdentity& identity);

} // namespace Quarx::Audio::AUHost
