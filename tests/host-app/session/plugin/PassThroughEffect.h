#pragma once

#include "platform/vst/VSTInterface.h"

#include <algorithm>

// What the test plug-ins have in common: a stereo effect that passes its audio through, and answers with the
// dispatcher of its own.
namespace Quarx::Testing {

inline void RenderPassingThrough(Platform::VST::AEffect*, float** inputs, float** outputs, std::int32_t frames) {
    for (int channel = 0; channel < 2; ++channel)
        std::copy_n(inputs[channel], frames, outputs[channel]);
}

/// A new record, which the dispatcher deletes as the plug-in is closed.
inline Platform::VST::AEffect* MakePassThroughEffect(Platform::VST::AEffectDispatcherProc dispatcher,
                                                     std::int32_t uniqueID) {
    using namespace Platform::VST;
    auto* effect = new AEffect{};
    effect->magic = kEffectMagic;
    effect->dispatcher = dispatcher;
    effect->processReplacing = RenderPassingThrough;
    effect->numPrograms = 1;
    effect->numInputs = 2;
    effect->numOutputs = 2;
    effect->flags = effFlagsCanReplacing;
    effect->uniqueID = uniqueID;
    return effect;
}

} // namespace Quarx::Testing
