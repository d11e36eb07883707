#pragma once

#include "hosting/checks/ClaimedCounts.h"
#include "platform/vst3/Component.h"
#include "platform/vst3/Controller.h"

#include <string>

// How much the host takes from a plug-in that counts its classes, buses, parameters, units and programs. A plug-in that
// claims more than a bound is refused; wherever a count is used, it is cut to its bound as well, since a plug-in may
// answer otherwise the next time.
namespace Quarx::Audio::VST3Host {

inline constexpr Steinberg::int32 kMaxFactoryClasses = 4096;
inline constexpr Steinberg::int32 kMaxBuses = 256;
inline constexpr Steinberg::int32 kMaxParameters = 1 << 16;
inline constexpr Steinberg::int32 kMaxUnits = 4096;
inline constexpr Steinberg::int32 kMaxProgramLists = 4096;
inline constexpr Steinberg::int32 kMaxPrograms = 1 << 16;

using PluginHost::BoundCount;

/// [main] Why the host cannot use a plug-in of this component and controller (which may be null): a count past its
/// bound. Empty when it can.
std::string FindPluginFault(Steinberg::Vst::IComponent& component, Steinberg::Vst::IEditController* controller);

} // namespace Quarx::Audio::VST3Host
