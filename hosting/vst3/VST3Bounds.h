#pragma once

#include "hosting/checks/ClaimedCounts.h"
#include "platform/vst3/Component.h"
#include "platform/vst3/Controller.h"

#include <string>

/// How much the host takes from a plug-in that counts its classes, buses, parameters, units and programs, and how far
/// it probes what the plug-in accepts. A plug-in that claims more than a bound is refused; wherever a count is used, it
/// is cut to its bound as well, since a plug-in may answer otherwise the next time. Real plug-ins stay far inside each.
namespace Quarx::Audio::VST3Host {
inline namespace VST3Bounds {
inline constexpr Steinberg::int32 kMaxFactoryClasses = 4096; ///< classes of one factory
inline constexpr Steinberg::int32 kMaxBuses = 256;           ///< buses of one direction and media type
inline constexpr Steinberg::int32 kMaxParameters = 1 << 16;  ///< parameters of one controller
inline constexpr Steinberg::int32 kMaxUnits = 4096;          ///< units of one controller
inline constexpr Steinberg::int32 kMaxProgramLists = 4096;   ///< program lists of one controller
inline constexpr Steinberg::int32 kMaxPrograms = 1 << 16;    ///< programs of one list
inline constexpr int kMaxConfigurations = 256; ///< configurations that probing the arrangements adds: each is a call
inline constexpr int kMaxProbedBuses = 4;      ///< buses whose arrangements are probed; the others keep their default
inline constexpr int kMaxProbedChannels = 8; ///< channels tried on a probed bus, from one: the probes grow as its power
} // namespace VST3Bounds

using PluginHost::BoundCount;

/// [main] Why the host cannot use a plug-in of this component and controller (which may be null): a count past its
/// bound. Empty when it can.
std::string FindPluginFault(Steinberg::Vst::IComponent& component, Steinberg::Vst::IEditController* controller);

} // namespace Quarx::Audio::VST3Host
