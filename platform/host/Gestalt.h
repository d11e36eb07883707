#pragma once

#include <cstdint>

/// Codes by which the host asks what a plug-in can do.
namespace Quarx::Platform::Host {

/// Answered with the index of the input that follows the main ones.
constexpr int32_t kGestaltSideChain = 5;
constexpr int32_t kGestaltEffect = 7;
constexpr int32_t kGestaltCategory = 21;

/// The value names a facility on entry.
constexpr int32_t kGestaltFacilityVersion = 28;
constexpr int32_t kGestaltStemFormats = 29;
constexpr int32_t kGestaltExtraOutputs = 30;
constexpr int32_t kGestaltDefaultCodeSetting = 32;
constexpr int32_t kGestaltRealTimeExtraOutputs = 38;
constexpr int32_t kGestaltAuxiliaryOutputs = 41;

} // namespace Quarx::Platform::Host
