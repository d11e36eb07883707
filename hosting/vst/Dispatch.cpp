/*
 * Wraps each call into a plug-in's effect record, so that a null function or an exception becomes
 * a plain result. The opcode calls, AskText and CanDo among them, go through Dispatch, while
 * parameters and rendering use their own functions in the record. Each call runs inside
 * CallForeign with a site that names the function.
 */
#include "hosting/vst/Dispatch.h"

#include "foundation/text/Utf8.h"
#include "platform/system/ForeignCall.h"

#include <vector>

namespace Quarx::Audio::VSTHost {

using Platform::CallForeign;
using Platform::SForeignCallSite;

namespace {

/// The opcode as the interface names it, for the message of a process that ends inside the call.
const char* NameOpcode(std::int32_t opcode) {
    using namespace Platform::VST;
    switch (opcode) {
// Makes the case and its text from one spelling, so they cannot disagree: effOpen gives "effOpen".
// An opcode without a line here is still sent, but is named "dispatcher".
#define QUARX_OPCODE(name)                                                                                             \
    case name:                                                                                                         \
        return #name;
        QUARX_OPCODE(effOpen)
        QUARX_OPCODE(effClose)
        QUARX_OPCODE(effSetProgram)
        QUARX_OPCODE(effGetProgram)
        QUARX_OPCODE(effSetProgramName)
        QUARX_OPCODE(effGetProgramName)
        QUARX_OPCODE(effGetParamLabel)
        QUARX_OPCODE(effGetParamDisplay)
        QUARX_OPCODE(effGetParamName)
        QUARX_OPCODE(effSetSampleRate)
        QUARX_OPCODE(effSetBlockSize)
        QUARX_OPCODE(effMainsChanged)
        QUARX_OPCODE(effEditGetRect)
        QUARX_OPCODE(effEditOpen)
        QUARX_OPCODE(effEditClose)
        QUARX_OPCODE(effEditIdle)
        QUARX_OPCODE(effGetChunk)
        QUARX_OPCODE(effSetChunk)
        QUARX_OPCODE(effProcessEvents)
        QUARX_OPCODE(effGetProgramNameIndexed)
        QUARX_OPCODE(effGetInputProperties)
        QUARX_OPCODE(effGetOutputProperties)
        QUARX_OPCODE(effGetPlugCategory)
        QUARX_OPCODE(effSetSpeakerArrangement)
        QUARX_OPCODE(effSetBypass)
        QUARX_OPCODE(effGetEffectName)
        QUARX_OPCODE(effGetVendorString)
        QUARX_OPCODE(effGetProductString)
        QUARX_OPCODE(effCanDo)
        QUARX_OPCODE(effGetTailSize)
        QUARX_OPCODE(effIdle)
        QUARX_OPCODE(effShellGetNextPlugin)
#undef QUARX_OPCODE
    default:
        return "dispatcher";
    }
}

} // namespace

VstIntPtr Dispatch(AEffect* effect, std::int32_t opcode, std::int32_t index, VstIntPtr value, void* ptr, float opt) {
    // Read once into a local, so that the pointer tested is the pointer called even if the plug-in
    // changes its record in between.
    const auto dispatcher = effect->dispatcher;
    if (!dispatcher)
        return 0;
    return CallForeign(SForeignCallSite{reinterpret_cast<const void*>(dispatcher), nullptr, NameOpcode(opcode)},
                       VstIntPtr{0}, [&] { return dispatcher(effect, opcode, index, value, ptr, opt); });
}

float GetParameter(AEffect* effect, std::int32_t index) {
    const auto getParameter = effect->getParameter;
    if (!getParameter)
        return 0.0f;
    const SForeignCallSite site{reinterpret_cast<const void*>(getParameter), nullptr, "getParameter"};
    return CallForeign(site, 0.0f, [&] { return getParameter(effect, index); });
}

void SetParameter(AEffect* effect, std::int32_t index, float value) {
    if (const auto setParameter = effect->setParameter)
        CallForeign({reinterpret_cast<const void*>(setParameter), nullptr, "setParameter"},
                    [&] { setParameter(effect, index, value); });
}

bool ProcessReplacing(AEffect* effect, float** inputs, float** outputs, std::int32_t frames) {
    const auto processReplacing = effect->processReplacing;
    const SForeignCallSite site{reinterpret_cast<const void*>(processReplacing), nullptr, "processReplacing"};
    // The null test comes first, so an effect without the function gives false and nothing is
    // called. This form of CallForeign takes no fallback value, and its answer tells whether the
    // call went through.
    return processReplacing && CallForeign(site, [&] { processReplacing(effect, inputs, outputs, frames); });
}

Core::CCharString AskText(AEffect* effect, std::int32_t opcode, std::int32_t index, int bufferSize) {
    // One byte more than asked for, because ReadText overwrites the last one. With 256, a plug-in
    // may fill bytes 0 to 255 without a terminator and lose none of them, since the zero goes to
    // byte 256.
    std::vector<char> buffer(static_cast<std::size_t>(bufferSize) + 1, '\0');
    // The answer is not looked at: a plug-in that ignores the opcode leaves the buffer zeroed,
    // which reads as an empty text.
    Dispatch(effect, opcode, index, 0, buffer.data());
    return ReadText(buffer);
}

Core::CCharString ReadText(std::span<char> buffer) {
    // An empty span has no last byte to write the terminator to.
    if (buffer.empty())
        return Core::CCharString();
    buffer.back() = '\0';
    return CoreUtilities::ToValidUtf8(buffer.data());
}

bool CanDo(AEffect* effect, const char* ability) {
    // Only 1 counts as yes, so 0 and negative answers both read as no. The cast is needed because
    // the interface takes a plain void pointer for the text.
    return Dispatch(effect, Platform::VST::effCanDo, 0, 0, const_cast<char*>(ability)) == 1;
}

} // namespace Quarx::Audio::VSTHost
