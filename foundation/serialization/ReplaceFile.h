#pragma once

#include <string_view>

namespace Quarx::Serialization {

/// Gives the file this content, or answers false and leaves it as it was. A file that exists keeps its
/// permissions, and a symbolic link is followed. Blocks until the content is on the disk.
bool ReplaceFile(const char* path, std::string_view content);

} // namespace Quarx::Serialization
