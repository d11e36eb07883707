#include "host-app/session/StartingPlace.h"

#include "host-app/session/HostBounds.h"
#include "host-app/session/Options.h"
#include "platform/system/StandardDescriptors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <mutex>

namespace Quarx::HostApp::StartingPlace {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kModeBeforeUmask = 0666;
/// Where the system shows the descriptors of the process as folders of the files that they hold open.
constexpr const char* kDescriptorFolder = "/proc/self/fd/";

/// A folder as it was at the start: its path then, and a descriptor that holds it open.
struct SFolder {
    std::string path;
    int descriptor = -1;
};

struct SPlace {
    std::mutex lock;
    bool taken = false;
    SFolder current;
    mode_t mask = 0;
    /// The folder of each path named at the start, and the name in it.
    std::map<std::string, std::pair<SFolder, std::string>> outputs;
    std::vector<int> descriptors;
};

SPlace& GetPlace() {
    static SPlace place;
    return place;
}

bool IsSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// The path of `name` in the folder: by its path when that still leads to it, the common case, which every message
/// can show; else through its descriptor, whatever the folder is called now.
std::string Reach(const SFolder& folder, const std::string& name) {
    struct stat opened = {};
    struct stat named = {};
    const bool moved = folder.descriptor >= 0 && fstat(folder.descriptor, &opened) == 0 &&
                       (stat(folder.path.c_str(), &named) != 0 || !IsSameFile(opened, named));
    const std::string path = kDescriptorFolder + std::to_string(folder.descriptor);
    if (moved && access(path.c_str(), F_OK) == 0)
        return (fs::path(path) / name).string();
    return (fs::path(folder.path) / name).string();
}

/// The standard descriptor that the path names through the system's links to the descriptors of the process
/// ("/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"), or -1: such a path leads wherever the descriptor leads when it is
/// opened, and the program's own standard output is not where the descriptor leads once stray output goes to the
/// errors. Follows at most as many links as the system does (`Bounds::kMaxFollowedLinks`).
int FindStandardDescriptorNamed(const fs::path& absolute) {
    std::error_code error;
    const fs::path descriptors = fs::canonical(kDescriptorFolder, error);
    fs::path path = absolute.lexically_normal();
    for (int link = 0; !error && link <= Bounds::kMaxFollowedLinks; ++link) {
        std::error_code folderError;
        if (fs::canonical(path.parent_path(), folderError) == descriptors && !folderError) {
            const std::string name = path.filename().string();
            for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
                if (name == std::to_string(descriptor))
                    return descriptor;
            }
            return -1;
        }
        if (!fs::is_symlink(path, error))
            return -1;
        const fs::path target = fs::read_symlink(path, error);
        path = (target.is_absolute() ? target : path.parent_path() / target).lexically_normal();
    }
    return -1;
}

SFolder OpenFolder(const fs::path& path) {
    SFolder folder{path.string(), open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)};
    if (folder.descriptor >= 0)
        GetPlace().descriptors.push_back(folder.descriptor);
    return folder;
}

} // namespace

void Take(const std::vector<std::string>& outputs) {
    SPlace& place = GetPlace();
    const std::scoped_lock lock(place.lock);
    for (const int descriptor : place.descriptors)
        close(descriptor);
    place.descriptors.clear();
    place.outputs.clear();
    place.mask = umask(0);
    umask(place.mask);
    std::error_code error;
    place.current = OpenFolder(fs::current_path(error));
    for (const std::string& path : outputs) {
        if (path.empty() || path == kStandardStream)
            continue;
        const fs::path absolute = fs::path(place.current.path) / path;
        // A standard stream named so is reached through the program's own copy of it, which no plug-in moves.
        if (const int descriptor = FindStandardDescriptorNamed(absolute); descriptor >= 0) {
            place.outputs[path] = {OpenFolder(kDescriptorFolder),
                                   std::to_string(Platform::StandardDescriptors::GetKept(descriptor))};
            continue;
        }
        place.outputs[path] = {OpenFolder(absolute.parent_path()), absolute.filename().string()};
    }
    place.taken = true;
}

std::string Locate(const std::string& path) {
    SPlace& place = GetPlace();
    const std::scoped_lock lock(place.lock);
    if (!place.taken || path.empty() || path == kStandardStream)
        return path;
    if (const auto output = place.outputs.find(path); output != place.outputs.end())
        return Reach(output->second.first, output->second.second);
    if (fs::path(path).is_absolute())
        return path;
    return Reach(place.current, path);
}

std::string GetFolder() {
    SPlace& place = GetPlace();
    const std::scoped_lock lock(place.lock);
    if (place.taken)
        return place.current.path;
    std::error_code error;
    return fs::current_path(error).string();
}

mode_t GetNewFileMode() {
    SPlace& place = GetPlace();
    const std::scoped_lock lock(place.lock);
    if (place.taken)
        return kModeBeforeUmask & ~place.mask;
    const mode_t mask = umask(0);
    umask(mask);
    return kModeBeforeUmask & ~mask;
}

} // namespace Quarx::HostApp::StartingPlace
