#pragma once

#include <cstddef>

/// What the host takes from hosted plug-ins, and from the documents that load them, whatever they claim: delays,
/// events and counts come from foreign code, and a document may name tens of thousands of slots. Real plug-ins and
/// chains of hundreds stay far inside each. The bounds of an effect's and a VST 3 component's own claims lie in their
/// folders.
namespace Quarx::Audio::PluginHost {
inline namespace HostingBounds {
inline constexpr int kMaxLoadedPlugins = 1024; ///< plug-ins that documents load in one process, every live one counted
inline constexpr int kMaxMIDIEvents = 2048;    ///< MIDI events that pass to or from a hosted plug-in in one block
inline constexpr int kMaxDelay = 1 << 24;      ///< frames of a plug-in's latency that one channel's bypass delay holds
inline constexpr std::size_t kMaxDelayRoom = std::size_t{1} << 26; ///< samples of all channels' bypass delays together
inline constexpr int kMaxChannelInfos = 128;                       ///< channel pairs that an Audio Unit may declare
} // namespace HostingBounds
} // namespace Quarx::Audio::PluginHost
