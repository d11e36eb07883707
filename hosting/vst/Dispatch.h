#pragma once

#include "foundation/core/CharString.h"
#include "platform/vst/VSTInterface.h"

#include <span>

// Calls into a hosted plug-in, on the caller's thread. Each reads the function from the record at the call, since a
// plug-in may change its record at any time, and calls nothing when it is null; none lets an exception of the
// plug-in's pass.
namespace Quarx::Audio::VSTHost {

using Platform::VST::AEffect;
using Platform::VST::VstIntPtr;

/// The room for a program's name, as for parameter names: plug-ins write beyond what the interface allows.
inline constexpr int kProgramNameSize = 256;

/// [any] 0 when the record has no dispatcher, or the call threw.
VstIntPtr Dispatch(AEffect* effect, std::int32_t opcode, std::int32_t index = 0, VstIntPtr value = 0,
                   void* ptr = nullptr, float opt = 0);

/// [any] 0 when the record has no such function, or the call threw.
float GetParameter(AEffect* effect, std::int32_t index);
/// [any]
void SetParameter(AEffect* effect, std::int32_t index, float value);
/// [audio] False when the record has no such function, or the call threw: then the outputs hold nothing of use.
bool ProcessReplacing(AEffect* effect, float** inputs, float** outputs, std::int32_t frames);

/// The text that the plug-in writes for the call into a cleared buffer of that size, as `ReadText` takes it.
Core::CCharString AskText(AEffect* effect, std::int32_t opcode, std::int32_t index = 0, int bufferSize = 256);

/// [any] The text that a plug-in wrote into the buffer, up to its first zero byte, as well-formed UTF-8: it is cut
/// where the buffer ends, whose last byte becomes the terminator, so that a plug-in that writes none cannot make us
/// read beyond it; and each byte that begins no well-formed character (Latin-1, a character cut short) is replaced by
/// U+FFFD, since every part of the host that shows or stores the text takes UTF-8.
Core::CCharString ReadText(std::span<char> buffer);

/// Whether the plug-in answers 1 to the "canDo" text.
bool CanDo(AEffect* effect, const char* ability);

} // namespace Quarx::Audio::VSTHost
