#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "plugin/AudioPluginFromCore.h"
#include "plugin/Product.h"
#include "rtas/RTASStateChunk.h"
#include "tests/fuzz/targets/Chunk.h"
#include "tests/fuzz/targets/ScratchFile.h"

namespace Quarx::Fuzzing {

namespace {

/// One instance serves every input, as one instance in a session sees many chunks and presets.
Audio::Plugin::CAudioPluginFromCore& Analyser() {
    static Audio::Plugin::CAudioPluginFromCore plugin(CreatePluginDescriptor());
    return plugin;
}

} // namespace

void FuzzStateChunk(std::span<const uint8_t> input) {
    const CChunk chunk(input);
    QuarxExt::RTASPlugin::CRTASStateChunk(Analyser().GetCore()).Load(*chunk.Get());
}

void FuzzPreset(std::span<const uint8_t> input) {
    static const CScratchFile file("preset.xml");
    file.Write(input);
    Analyser().GetCore().GetPresetsManager().LoadPresetFile(file.GetPath());
}

} // namespace Quarx::Fuzzing
