#pragma once

/// The items that the saved state of a hosted plug-in has in every format. The names are in users' files.
namespace Quarx::Audio::PluginHost::StateItems {

inline constexpr const char* kVersion = "version";
inline constexpr const char* kBypassed = "bypassed";
inline constexpr const char* kChunk = "chunk";

} // namespace Quarx::Audio::PluginHost::StateItems
