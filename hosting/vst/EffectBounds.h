#pragma once

#include "hosting/checks/ClaimedCounts.h"
#include "platform/vst/VSTInterface.h"

#include <string>
#include <string_view>

/// What the host takes from a plug-in's effect record before it relies on it. A plug-in that claims more than a bound
/// is refused; wherever a count is used, it is cut to its bound as well, since a plug-in may change it after the check.
/// Real plug-ins stay far inside each.
namespace Quarx::Audio::VSTHost {
inline namespace EffectBounds {
inline constexpr std::int32_t kMaxEffectParams = 1 << 16;     ///< parameters of one effect
inline constexpr std::int32_t kMaxEffectPrograms = 1 << 16;   ///< programs of one effect
inline constexpr std::int32_t kMaxEffectChannels = 1024;      ///< inputs, and outputs, of one effect
inline constexpr std::size_t kMaxGivenProgramNameLength = 24; ///< a program name given, as the interface's room
inline constexpr std::size_t kMaxShellEntries = 4096;         ///< sub-plug-ins of one shell, whose list may not end
} // namespace EffectBounds

using PluginHost::BoundCount;

/// [any] The longest start of the UTF-8 text that fits `kMaxGivenProgramNameLength`, cut between characters.
std::string CutProgramName(std::string_view name);

/// [main] Why the host cannot use the effect: a wrong magic, a function that the host calls missing, a count past its
/// bound. Empty when it can.
std::string FindEffectFault(const Platform::VST::AEffect& effect);

} // namespace Quarx::Audio::VSTHost
