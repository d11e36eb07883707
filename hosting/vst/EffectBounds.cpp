/*
 * Cuts program names to the room that the interface gives them, and checks an effect record before
 * the host uses it. The check stops at the first fault and describes it.
 */
#include "hosting/vst/EffectBounds.h"

#include "hosting/checks/ClaimedCounts.h"

namespace Quarx::Audio::VSTHost {

using Platform::VST::AEffect;

std::string CutProgramName(std::string_view name) {
    if (name.size() <= kMaxGivenProgramNameLength)
        return std::string(name);
    // The name is longer than the limit, so name[24] exists: it is the first byte left out. If a
    // two-byte character lies at bytes 23 and 24, byte 24 is a continuation, so the end moves to
    // 23 and the whole character is dropped.
    std::size_t end = kMaxGivenProgramNameLength;
    // A byte 10xxxxxx continues the character before it.
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return std::string(name.substr(0, end));
}

std::string FindEffectFault(const AEffect& effect) {
    // Comes first, since the other fields mean nothing in a record that is not an effect's.
    if (effect.magic != Platform::VST::kEffectMagic)
        return "its effect record has the wrong magic number " + std::to_string(effect.magic);
    if (!effect.dispatcher)
        return "its effect record has no dispatcher";
    if (!effect.processReplacing)
        return "its effect record has no function that renders in place";
    // An effect without parameters may leave both functions null.
    if (effect.numParams > 0 && (!effect.getParameter || !effect.setParameter))
        return "its effect record has parameters but no function to get or set them";
    const PluginHost::SClaimedCount counts[] = {{"parameters", effect.numParams, kMaxEffectParams},
                                                {"programs", effect.numPrograms, kMaxEffectPrograms},
                                                {"inputs", effect.numInputs, kMaxEffectChannels},
                                                {"outputs", effect.numOutputs, kMaxEffectChannels}};
    return PluginHost::FindCountPastBound(counts);
}

} // namespace Quarx::Audio::VSTHost
