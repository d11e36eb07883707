// A VST 2 plug-in written in C++ that lets exceptions out of the calls that name its program and close it, so that a
// restore and the end of a run meet them. It passes its audio through.
#include "tests/host-app/session/plugin/PassThroughEffect.h"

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
    default:
        return Quarx::Testing::AnswerAsEveryPlugin(opcode, ptr, "Thrower");
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback) {
    return Quarx::Testing::MakePassThroughEffect(Dispatcher, kUniqueID);
}
