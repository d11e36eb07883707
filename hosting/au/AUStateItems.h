#pragma once

#include "hosting/values/StateItems.h"

/// The names of a unit's state items, written as version, bypassed, the three codes of its identity and its chunk.
namespace Quarx::Audio::AUHost::StateItems {

using Quarx::Audio::PluginHost::StateItems::kBypassed;
using Quarx::Audio::PluginHost::StateItems::kChunk;
using Quarx::Audio::PluginHost::StateItems::kVersion;
inline constexpr const char* kType = "auId.type";
inline constexpr const char* kSubType = "auId.subType";
inline constexpr const char* kManufacturer = "auId.manufacturer";

inline constexpr int kCurrentVersion = 1;

} // namespace Quarx::Audio::AUHost::StateItems
