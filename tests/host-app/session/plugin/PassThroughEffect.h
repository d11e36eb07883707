#pragma once

#include "platform/vst/VSTInterface.h"

#include <algorithm>
#include <string_view>

// What the test plug-ins have in common: a stereo effect that passes its audio through, and answers with the
// dispatcher of its own.
namespace Quarx::Testing {

inline void RenderPassingThrough(Platform::VST::AEffect*, float** inputs, float** outputs, std::int32_t frames) {
    for (int channel = 0; channel < 2; ++channel)
        std::copy_n(inputs[channel], frames, outputs[channel]);
}

/// What every test plug-in answers alike to a call that its own dispatcher leaves: its name of at most seven
/// characters, and 0 to any other.
inline Platform::VST::VstIntPtr AnswerAsEveryPlugin(std::int32_t opcode, void* ptr, std::string_view name) {
    if (opcode != Platform::VST::effGetEffectName)
        return 0;
    auto* const text = static_cast<char*>(ptr);
    text[name.copy(text, 7)] = '\0';
    return 1;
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
