#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "platform/system/SharedObjectNeeds.h"
#include "tests/fuzz/targets/ScratchFile.h"

namespace Quarx::Fuzzing {

void FuzzElfNeeds(std::span<const uint8_t> input) {
    static const CScratchFile file("plugin.so");
    file.Write(input);
    Platform::ReadSharedObjectNeeds(file.GetPath());
    // The whole search, through the system's folders too, never matching: the most work that the file can ask for.
    Platform::FindNeededLibraryWhere(file.GetPath(), [](std::string_view) { return false; });
}

} // namespace Quarx::Fuzzing
