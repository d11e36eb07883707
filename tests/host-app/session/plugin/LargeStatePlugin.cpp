// A VST 2 plug-in whose state is as large as the test asks: QUARX_TEST_PARAMS parameters, or, with
// QUARX_TEST_CHUNK_BYTES, a chunk of that many bytes instead. It passes its audio through.
#include "platform/vst/VSTInterface.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Quarx::Platform::VST;

// The value is handed to the host as effect.uniqueID.
constexpr std::int32_t kUniqueID = 0x4C617267;

// Each call of VSTPluginMain makes one of these on the heap. The host sees only the effect member,
// whose object field points back to the whole record, so an Instance must stay at its address
// until effClose.
struct Instance {
    AEffect effect{};
    std::vector<float> params;
    std::string chunk;
};

// An unset variable, or text that does not start with a number, gives 0; "200" gives 200.
std::int32_t ReadCount(const char* variable) {
    const char* text = std::getenv(variable);
    return text ? static_cast<std::int32_t>(std::strtol(text, nullptr, 10)) : 0;
}

Instance& Of(AEffect* effect) {
    return *static_cast<Instance*>(effect->object);
}

VstIntPtr Dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t, VstIntPtr value, void* ptr, float) {
    Instance& instance = Of(effect);
    switch (opcode) {
    case effClose:
        // Frees the AEffect that the host holds along with the parameters and the chunk, so
        // nothing may use effect after this call.
        delete &instance;
        return 1;
    case effGetEffectName:
        // Six characters are the five letters and the closing null.
        std::copy_n("Large", 6, static_cast<char*>(ptr));
        return 1;
    // Hands out the plug-in's own buffer rather than a copy: it holds until the next effSetChunk
    // or effClose.
    case effGetChunk:
        *static_cast<void**>(ptr) = instance.chunk.data();
        return static_cast<VstIntPtr>(instance.chunk.size());
    case effSetChunk:
        // Takes exactly value bytes, nulls among them included, so a restored chunk may differ in
        // length from the one made at the start.
        instance.chunk.assign(static_cast<const char*>(ptr), static_cast<std::size_t>(value));
        return 1;
    default:
        return 0;
    }
}

void SetParameter(AEffect* effect, std::int32_t index, float value) {
    Of(effect).params.at(static_cast<std::size_t>(index)) = value;
}

float GetParameter(AEffect* effect, std::int32_t index) {
    return Of(effect).params.at(static_cast<std::size_t>(index));
}

void Render(AEffect*, float** inputs, float** outputs, std::int32_t frames) {
    for (int channel = 0; channel < 2; ++channel)
        std::copy_n(inputs[channel], frames, outputs[channel]);
}

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    auto* instance = new Instance;
    AEffect& effect = instance->effect;
    effect.magic = kEffectMagic;
    effect.object = instance;
    effect.dispatcher = Dispatcher;
    effect.setParameter = SetParameter;
    effect.getParameter = GetParameter;
    effect.processReplacing = Render;
    effect.numPrograms = 1;
    effect.numInputs = 2;
    effect.numOutputs = 2;
    effect.numParams = ReadCount("QUARX_TEST_PARAMS");
    instance->params.assign(static_cast<std::size_t>(effect.numParams), 0.5f);
    const std::int32_t chunkBytes = ReadCount("QUARX_TEST_CHUNK_BYTES");
    instance->chunk.assign(static_cast<std::size_t>(chunkBytes), 'x');
    // The chunk flag is set only for a count above 0. With both variables set, the parameters
    // exist as well, but the flag announces the chunk.
    effect.flags = effFlagsCanReplacing | (chunkBytes > 0 ? effFlagsProgramChunks : 0);
    effect.uniqueID = kUniqueID;
    return &effect;
}
