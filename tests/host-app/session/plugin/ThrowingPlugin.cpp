// A VST 2 plug-in written in C++ that lets exceptions out of the calls that name its program and close it, so that a
// restore and the end of a run meet them. It passes its audio through.
#include "platform/vst/VSTInterface.h"

#include <algorithm>
#include <stdexcept>

namespace {

using namespace Quarx::Platform::VST;

constexpr std::int32_t kUniqueID = 0x54687277;

Quarx::Platform::VST::VstIntPtr Dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t, VstIntPtr, void* ptr,
                                           float) {
    switch (opcode) {
    case effClose:
        delete effect;
        throw std::runtime_error("the plug-in fails as it closes");
    case effSetProgramName:
        throw std::runtime_error("the plug-in fails as its program is named");
    case effGetEffectName:
        std::copy_n("Thrower", 8, static_cast<char*>(ptr));
        return 1;
    default:
        return 0;
    }
}

void Render(AEffect*, float** inputs, float** outputs, std::int32_t frames) {
    for (int channel = 0; channel < 2; ++channel)
        std::copy_n(inputs[channel], frames, outputs[channel]);
}

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    auto* effect = new AEffect{};
    effect->magic = kEffectMagic;
    effect->dispatcher = Dispatcher;
    effect->processReplacing = Render;
    effect->numPrograms = 1;
    effect->numInputs = 2;
    effect->numOutputs = 2;
    effect->flags = effFlagsCanReplacing;
    effect->uniqueID = kUniqueID;
    return effect;
}
