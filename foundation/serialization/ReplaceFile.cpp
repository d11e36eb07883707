/*
 * Replaces a regular file by writing a new one beside it, syncing it and renaming it over the
 * target, so the old content stays until the new is complete. Other kinds of file are written
 * directly.
 */
#include "foundation/serialization/ReplaceFile.h"

#include "platform/system/WriteFaults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Quarx::Serialization {
namespace {

constexpr mode_t kModeBeforeUmask = 0666;

bool WriteAndClose(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = Platform::MayWrite() ? write(file, content.data(), content.size()) : -1;
        // A write may take only a part: of 10 bytes with 4 written, the next round offers the last
        // 6. An interrupted call is repeated.
        if (written > 0)
            content.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0 || errno != EINTR)
            break;
    }
    // EINVAL means that the file cannot be synced, as with some devices, and counts as success.
    const bool stored = content.empty() && Platform::MayWrite() && (fsync(file) == 0 || errno == EINVAL);
    // `close` comes first in the condition so that the descriptor is released after a failure too.
    return close(file) == 0 && stored;
}

/// Opens a new file in the folder of `target`; -1 when there can be none.
int CreateSibling(const std::string& target, std::string& path) {
    // "/a/b.txt" gives "/a/"; without a slash, `npos + 1` is 0 and the folder is empty. Staying in
    // one folder keeps the rename within one file system.
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    for (int attempt = 0;; ++attempt) {
        path = folder + ".saving-" + std::to_string(getpid()) + "-" + std::to_string(attempt);
        const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kModeBeforeUmask);
        if (file >= 0 || errno != EEXIST)
            return file;
    }
}

} // namespace

bool ReplaceFile(const char* path, std::string_view content) {
    struct stat old {};
    const bool exists = stat(path, &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        // A device must be written to, not replaced.
        const int device = open(path, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
        return device >= 0 && WriteAndClose(device, content);
    }
    // Renaming needs no write permission on the old file, so it is checked here.
    if (exists && access(path, W_OK) != 0)
        return false;

    char resolved[PATH_MAX];
    // Renaming onto a link would replace the link itself. A path that cannot be resolved, such as
    // a new file's, is used as given.
    const std::string target = realpath(path, resolved) ? resolved : path;
    std::string sibling;
    const int file = CreateSibling(target, sibling);
    if (file < 0)
        return false;
    if (exists)
        fchmod(file, old.st_mode & ACCESSPERMS);
    if (WriteAndClose(file, content) && Platform::MayWrite() && std::rename(sibling.c_str(), target.c_str()) == 0)
        return true;
    unlink(sibling.c_str());
    return false;
}

} // namespace Quarx::Serialization
