#pragma once

#include <functional>
#include <string>

// All throw `std::runtime_error`, with one line that names the file.
namespace Quarx::HostApp {

std::string ReadWholeFile(const std::string& path);

/// Has `write` fill a file at the path that it is given, and answer why it failed, or nothing; what it throws passes
/// through. Only a complete file takes the place of one that exists.
void ReplaceFile(const std::string& path, const std::function<std::string(const std::string& path)>& write);

void WriteWholeFile(const std::string& path, std::string_view content);

/// Writes the content into the folder under the name, or, where a file has it already, under the first free one of
/// "NAME-2.EXT", "NAME-3.EXT", ...; answers the path. An empty folder is refused.
std::string WriteNewFile(const std::string& folder, const std::string& name, std::string_view content);

} // namespace Quarx::HostApp
