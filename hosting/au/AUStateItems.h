#pragma once

/// The names of a unit's state items, in the order they are written.
namespace Quarx::Audio::AUHost::StateItems {

inline constexpr const char* kVersion = "version";
inline constexpr const char* kBypassed = "bypassed";
inline constexpr const char* kType = "auId.type";
inline constexpr const char* kSubType = "auId.subType";
inline constexpr const char* kManufacturer = "auId.manufacturer";
inline constexpr const char* kChunk = "chunk";

inline constexpr int kCurrentVersion = 1;

} // namespace Quarx::Audio::AUHost::StateItems
