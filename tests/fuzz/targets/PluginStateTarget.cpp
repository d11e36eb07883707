#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "foundation/serialization/MemDataObject.h"
#include "foundation/serialization/XmlDataObject.h"
#include "foundation/system/MemMessageLog.h"
#include "hosting/log/HostingLog.h"
#include "hosting/vst/VSTPluginAdapter.h"
#include "hosting/vst/VSTState.h"
#include "hosting/vst3/VST3StateData.h"

#include <cmath>

namespace Quarx::Fuzzing {
namespace {

using namespace Platform::VST;

constexpr std::int32_t kUniqueID = 0x51537431;
constexpr std::int32_t kParams = 4;
constexpr std::int32_t kPrograms = 3;

/// A plug-in that stops the program at anything that it is given and could not take: a program that it lacks, a
/// parameter that is not from 0 to 1, a chunk that is empty or not followed by a zero byte.
struct SCheckedPlugin {
    AEffect effect{};
    float params[kParams] = {};
    unsigned char chunk[kParams * sizeof(float)] = {};
};

SCheckedPlugin& Of(AEffect* effect) {
    return *static_cast<SCheckedPlugin*>(effect->object);
}

VstIntPtr Dispatcher(AEffect* effect, std::int32_t opcode, std::int32_t, VstIntPtr value, void* ptr, float) {
    switch (opcode) {
    case effSetProgram:
        if (value < 0 || value >= effect->numPrograms)
            __builtin_trap();
        return 0;
    case effSetProgramName:
        if (!ptr)
            __builtin_trap();
        return 0;
    case effSetChunk:
        if (!ptr || value <= 0 || static_cast<const char*>(ptr)[value] != 0)
            __builtin_trap();
        return 0;
    case effGetChunk:
        *static_cast<void**>(ptr) = Of(effect).chunk;
        return sizeof(SCheckedPlugin::chunk);
    default:
        return 0;
    }
}

void SetParameter(AEffect* effect, std::int32_t index, float value) {
    if (index < 0 || index >= kParams || !(value >= 0 && value <= 1))
        __builtin_trap();
    Of(effect).params[index] = value;
}

float GetParameter(AEffect* effect, std::int32_t index) {
    return index >= 0 && index < kParams ? Of(effect).params[index] : 0;
}

void Render(AEffect*, float**, float**, std::int32_t) {
}

} // namespace

void FuzzPluginState(std::span<const uint8_t> input) {
    if (input.empty())
        return;
    // The first byte chooses a plug-in with chunks or one with parameters; the rest is the record as a document
    // holds it.
    Serialization::CXmlDataObject document("State");
    if (!document.Parse(AsText(input.subspan(1)).data()))
        return;
    CoreUtilities::CMemMessageLog log;
    Core::IMessageLog* const previous = Audio::PluginHost::SetHostingLog(&log);

    SCheckedPlugin plugin;
    AEffect& effect = plugin.effect;
    effect.magic = kEffectMagic;
    effect.dispatcher = Dispatcher;
    effect.setParameter = SetParameter;
    effect.getParameter = GetParameter;
    effect.processReplacing = Render;
    effect.numPrograms = kPrograms;
    effect.numParams = kParams;
    effect.flags = effFlagsCanReplacing | ((input[0] & 1) != 0 ? effFlagsProgramChunks : 0);
    effect.object = &plugin;
    effect.uniqueID = kUniqueID;
    {
        Audio::VSTHost::CVSTPluginAdapter adapter(&effect, nullptr, "Checked");
        adapter.DeSerializeFrom(document);
        Serialization::CMemDataObject written;
        adapter.SerializeTo(written);
    }

    // The records that are kept while their plug-ins are missing are written back whole.
    Audio::VSTHost::CVSTStateData kept;
    kept.DeSerializeFrom(document);
    Audio::VST3Host::CVST3StateData kept3;
    kept3.DeSerializeFrom(document);
    Serialization::CXmlDataObject again("State");
    kept.SerializeTo(again);
    kept3.SerializeTo(again);
    Audio::PluginHost::SetHostingLog(previous);
}

} // namespace Quarx::Fuzzing
