#pragma once

#include "platform/port/PortTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace Quarx::Platform::Port {

/// A resource file is a folder; the resource of type 'ppat' and id 1001 is its file "ppat/1001".
/// The open files are shared by the host and its bundles; which of them is current is kept for each thread.
using ResourceFileRef = int16_t;

constexpr ResourceFileRef kNoResourceFile = -1;

/// `kNoResourceFile` when there is no such folder.
ResourceFileRef OpenResourceFile(const std::string& folder);
void CloseResourceFile(ResourceFileRef file);

ResourceFileRef GetCurrentResourceFile();
void SetCurrentResourceFile(ResourceFileRef file);

/// The bytes of a resource of the current file.
std::optional<std::vector<uint8_t>> ReadResource(FourCharCode type, int16_t id);
/// The ids of the current file's resources of the type, in rising order.
std::vector<int16_t> ListResourceIDs(FourCharCode type);

} // namespace Quarx::Platform::Port
