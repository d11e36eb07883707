#pragma once

#include <cstdint>

namespace Quarx::Platform::Host {

/// A 16-bit result code in a 32-bit word.
using Result = int32_t;

constexpr Result kNoError = 0;
constexpr Result kErrorWrongKind = -77;
/// Given up after telling the user why, as a cancelled request is: whoever asked says nothing more of it.
constexpr Result kErrorUserCancelled = -128;
constexpr Result kErrorHostFunctionMissing = -2802;
constexpr Result kErrorHostLibraryMissing = -2812;
constexpr Result kErrorNotSupported = -7000;
constexpr Result kErrorNoProcessGroup = -7003;
constexpr Result kErrorNullEntry = -7053;
constexpr Result kErrorNoCompatibleType = -7055;
constexpr Result kErrorNoHostSession = -7075;
constexpr Result kErrorMIDIState = -7082;
constexpr Result kErrorInputTaken = -7100;
constexpr Result kErrorOutputTaken = -7101;
constexpr Result kErrorAudioFormat = -7104;
constexpr Result kErrorBadConnectionIndex = -7106;
constexpr Result kErrorNotConnected = -7107;
constexpr Result kErrorNoSuchType = -7125;
constexpr Result kErrorNoSuchProcess = -7126;
constexpr Result kErrorOptionARefused = -7152;
constexpr Result kErrorOptionBRefused = -7153;
constexpr Result kErrorChunkNotHandled = -7157;
constexpr Result kErrorNoAnswer = -7304;
constexpr Result kErrorCheckFailed = -7400;
constexpr Result kErrorUnexpected = -7401;
constexpr Result kErrorOutOfMemory = -9006;
constexpr Result kErrorNoSuchRoutine = -9007;
constexpr Result kErrorNullArgument = -9013;
constexpr Result kErrorMIDIRefused = -9145;

} // namespace Quarx::Platform::Host
