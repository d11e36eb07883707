#include "hosting/vst/Dispatch.h"

#include "platform/system/ForeignCall.h"

#include <vector>

namespace Quarx::Audio::VSTHost {

using Platform::CallForeign;

VstIntPtr Dispatch(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt) {
    const auto dispatcher = effect->dispatcher;
    if (!dispatcher)
        return 0;
    return CallForeign(VstIntPtr{0}, [&] { return dispatcher(effect, opcode, index, value, ptr, opt); });
}

float GetParameter(AEffect* effect, std::int32_t index) {
    const auto getParameter = effect->getParameter;
    return getParameter ? CallForeign(0.0f, [&] { return getParameter(effect, index); }) : 0.0f;
}

void SetParameter(AEffect* effect, std::int32_t index, float value) {
    if (const auto setParameter = effect->setParameter)
        CallForeign([&] { setParameter(effect, index, value); });
}

bool ProcessReplacing(AEffect* effect, float** inputs, float** outputs, std::int32_t frames) {
    const auto processReplacing = effect->processReplacing;
    return processReplacing && CallForeign([&] { processReplacing(effect, inputs, outputs, frames); });
}

Core::CCharString AskText(AEffect* effect, std::int32_t opcode, std::int32_t index, int bufferSize) {
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize) + 1, '\0');
    Dispatch(effect, opcode, index, 0, buffer.data());
    buffer.back() = '\0';
    return Core::CCharString(buffer.data());
}

bool CanDo(AEffect* effect, const char* ability) {
    return Dispatch(effect, Platform::VST::effCanDo, 0, 0, const_cast<char*>(ability)) == 1;
}

} // namespace Quarx::Audio::VSTHost
