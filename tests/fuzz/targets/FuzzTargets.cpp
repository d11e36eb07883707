/*
 * Keeps the table that ties each target's name to its function, and turns raw input into text for
 * the targets that parse it.
 */
#include "tests/fuzz/targets/FuzzTargets.h"

#include "tests/fuzz/targets/Targets.h"

#include <algorithm>
#include <array>
#include <string>

namespace Quarx::Fuzzing {

namespace {

constexpr std::array kTargets = {
    SFuzzTarget{"formula", &FuzzFormula},
    SFuzzTarget{"chunk-data", &FuzzChunkData},
    SFuzzTarget{"state-chunk", &FuzzStateChunk},
    SFuzzTarget{"preset", &FuzzPreset},
    SFuzzTarget{"skin", &FuzzSkin},
    SFuzzTarget{"image", &FuzzImage},
    SFuzzTarget{"view-description", &FuzzViewDescription},
    SFuzzTarget{"audio-file", &FuzzAudioFile},
    SFuzzTarget{"elf-needs", &FuzzElfNeeds},
    SFuzzTarget{"base64", &FuzzBase64},
    SFuzzTarget{"plugin-state", &FuzzPluginState},
    SFuzzTarget{"script-source", &FuzzScriptSource},
};

} // namespace

std::span<const SFuzzTarget> GetFuzzTargets() {
    // The table has static storage, so this span and the pointers from FindFuzzTarget stay valid.
    return kTargets;
}

const SFuzzTarget* FindFuzzTarget(std::string_view name) {
    const auto found = std::ranges::find(kTargets, name, &SFuzzTarget::name);
    return found == kTargets.end() ? nullptr : &*found;
}

std::string_view AsText(std::span<const uint8_t> input) {
    // The buffer is reused: a view lasts only until the next call on the same thread.
    thread_local std::string text;
    // The copy supplies the closing NUL that the input lacks. The view's size leaves it out but
    // counts NULs within the input.
    text.assign(reinterpret_cast<const char*>(input.data()), input.size());
    return {text.c_str(), text.size()};
}

} // namespace Quarx::Fuzzing
