#include "hosting/vst/EffectBounds.h"

namespace Quarx::Audio::VSTHost {

using Platform::VST::AEffect;

std::string FindEffectFault(const AEffect& effect) {
    if (effect.magic != Platform::VST::kEffectMagic)
        return "its effect record has the wrong magic number " + std::to_string(effect.magic);
    if (!effect.dispatcher)
        return "its effect record has no dispatcher";
    if (!effect.processReplacing)
        return "its effect record has no function that renders in place";
    if (effect.numParams > 0 && (!effect.getParameter || !effect.setParameter))
        return "its effect record has parameters but no function to get or set them";
    const struct {
        const char* what;
        std::int32_t count;
        std::int32_t bound;
    } counts[] = {{"parameters", effect.numParams, kMaxEffectParams},
                  {"programs", effect.numPrograms, kMaxEffectPrograms},
                  {"inputs", effect.numInputs, kMaxEffectChannels},
                  {"outputs", effect.numOutputs, kMaxEffectChannels}};
    for (const auto& [what, count, bound] : counts) {
        if (count > bound)
            return "it claims " + std::to_string(count) + " " + what + ", more than the " + std::to_string(bound) +
                   " that a plug-in may have";
    }
    return "";
}

} // namespace Quarx::Audio::VSTHost
