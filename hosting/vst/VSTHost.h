#pragma once

#include "foundation/core/CharString.h"
#include "platform/vst/VSTInterface.h"

#include <memory>
#include <vector>

// Loading hosted plug-ins, and what they may ask of us. A plug-in file is a shared object, alone or inside a ".vst"
// folder; it exports "VSTPluginMain" or "main". Its code stays loaded for the rest of the process.
namespace Quarx::Audio::VSTHost {

class CVSTPluginAdapter;

/// A plug-in that a file holds. `id` is that of a shell's sub-plug-in, and 0 in a file of one ordinary plug-in.
struct VSTBundleEntry {
    std::int32_t id = 0;
    Core::CCharString name;
};

/// [main] In the order that a shell tells them; empty when the file cannot be loaded.
std::vector<VSTBundleEntry> EnumerateVSTBundle(const char* path);

/// [main] A new instance of the plug-in, or of the shell's sub-plug-in with that id; null on failure. One at a time.
std::unique_ptr<CVSTPluginAdapter> InstantiateVSTPlugin(const char* path, std::int32_t shellID);

/// [any] What every hosted plug-in calls. It takes no lock.
Platform::VST::VstIntPtr VSTHostCallback(Platform::VST::AEffect* effect, std::int32_t opcode, std::int32_t index,
                                         Platform::VST::VstIntPtr value, void* ptr, float opt);

} // namespace Quarx::Audio::VSTHost
