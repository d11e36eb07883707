#include "hosting/vst/Dispatch.h"

#include <vector>

namespace Quarx::Audio::VSTHost {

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
