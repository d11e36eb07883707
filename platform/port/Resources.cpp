#include "platform/port/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace Quarx::Platform::Port {
namespace {

std::mutex filesMutex;
std::map<ResourceFileRef, std::string> openFiles;
thread_local ResourceFileRef currentFile = kNoResourceFile;

std::optional<std::string> GetCurrentFolder() {
    const std::lock_guard lock(filesMutex);
    const auto file = openFiles.find(currentFile);
    return file == openFiles.end() ? std::nullopt : std::optional(file->second);
}

} // namespace

ResourceFileRef OpenResourceFile(const std::string& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return kNoResourceFile;
    const std::lock_guard lock(filesMutex);
    ResourceFileRef file = 1;
    while (!openFiles.try_emplace(file, folder).second)
        ++file;
    return file;
}

void CloseResourceFile(ResourceFileRef file) {
    const std::lock_guard lock(filesMutex);
    openFiles.erase(file);
}

ResourceFileRef GetCurrentResourceFile() {
    return currentFile;
}

void SetCurrentResourceFile(ResourceFileRef file) {
    currentFile = file;
}

std::optional<std::vector<uint8_t>> ReadResource(FourCharCode type, int16_t id) {
    const std::optional<std::string> folder = GetCurrentFolder();
    if (!folder)
        return std::nullopt;
    const std::string path = *folder + '/' + CodeToText(type) + '/' + std::to_string(id);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), {});
}

} // namespace Quarx::Platform::Port
