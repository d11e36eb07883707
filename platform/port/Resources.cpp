/*
 * Serves resources from folders, each known by a number while it is open. Opening a folder does
 * not make it current: SetCurrentResourceFile does, for the calling thread, and reading and
 * listing then look in that folder. The mutex guards the table of open files, while the current
 * number needs no lock because each thread has its own.
 */
#include "platform/port/Resources.h"

#include "platform/system/FileContent.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace Quarx::Platform::Port {
namespace {

std::mutex filesMutex;
std::map<ResourceFileRef, std::string> openFiles;
thread_local ResourceFileRef currentFile = kNoResourceFile;

// Returns a copy, so that the disk is read after the lock is released. None when the thread has
// chosen no file or its file has been closed.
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
    // Takes the lowest free number from 1, so a closed file's number is used again: with 1 and 3
    // open, the next is 2.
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
    const Platform::SFileContent content = Platform::ReadFileContent(path.c_str());
    if (!content)
        return std::nullopt;
    return std::vector<uint8_t>(content.bytes.begin(), content.bytes.end());
}

std::vector<int16_t> ListResourceIDs(FourCharCode type) {
    std::vector<int16_t> ids;
    const std::optional<std::string> folder = GetCurrentFolder();
    if (!folder)
        return ids;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(*folder + '/' + CodeToText(type), error)) {
        const std::string name = entry.path().filename().string();
        char* end = nullptr;
        const long id = std::strtol(name.c_str(), &end, 10);
        // The whole name must be a number that fits 16 bits, checked before the cast: "12.txt" and
        // "40000" are passed over. A missing type folder yields an empty list.
        if (!name.empty() && *end == '\0' && id >= INT16_MIN && id <= INT16_MAX && entry.is_regular_file(error))
            ids.push_back(static_cast<int16_t>(id));
    }
    std::ranges::sort(ids);
    return ids;
}

} // namespace Quarx::Platform::Port
