/*
 * Reads whole files into memory, and writes regular files through a draft that is committed only
 * once its writer has succeeded. Writing under a free name goes through the whole-content writer,
 * and that through the replacing step, which chooses between a draft beside the target and writing
 * straight to it. Write failures travel as text, empty for success, until the replacing step
 * throws them with the path.
 */
#include "host-app/session/Files.h"

#include "host-app/session/HostBounds.h"

#include "host-app/session/Draft.h"
#include "host-app/session/Options.h"
#include "host-app/session/StartingPlace.h"

#include "platform/system/FileContent.h"
#include "platform/system/WriteFaults.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <unistd.h>

namespace Quarx::HostApp {
namespace {

namespace fs = std::filesystem;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// A draft that cannot be made answers its reason as text, just as a failed write does, so the
// caller words both alike.
std::string WriteBeside(const std::string& target, const std::function<std::string(const std::string&)>& write) {
    std::optional<CDraft> draft;
    try {
        draft.emplace(target);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    const std::string failure = write(draft->GetPath());
    // The draft is committed only after an empty answer, and what the commit answers is then the
    // result.
    return failure.empty() ? draft->Commit() : failure;
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    // Calls that succeed may leave an old value in place, which would be reported below as this
    // file's reason.
    errno = 0;
    Platform::SFileContent content = Platform::ReadFileContent(StartingPlace::Locate(path).c_str());
    // The system's reason, where it gave one, as for audio files.
    const bool hasSystemReason = content.failure == Platform::EFileReadFailure::kCannotOpen ||
                                 content.failure == Platform::EFileReadFailure::kReadError;
    // Taken before the messages are built, since that may change it.
    const int reason = errno;
    if (!content && hasSystemReason && reason != 0)
        throw std::runtime_error("cannot read " + path + ": " + std::strerror(reason));
    if (!content)
        throw std::runtime_error("cannot read " + path + ": it " + Platform::DescribeFileReadFailure(content.failure));
    return std::move(content.bytes);
}

void ReplaceFile(const std::string& path, const std::function<std::string(const std::string& path)>& write) {
    const std::string place = StartingPlace::Locate(path);
    // With an error code these queries answer false instead of throwing, so a place that cannot be
    // looked up goes on to the draft.
    std::error_code error;
    std::string failure;
    // The order matters: the standard stream is known by the path as given, before any look at the
    // disk. A regular file must be writable itself before a draft is made for it, and its path is
    // resolved first, so that the draft is for the file that a symbolic link leads to and not for
    // the link.
    if (path == kStandardStream)
        failure = write(path);
    else if (!fs::exists(place, error))
        failure = WriteBeside(place, write);
    else if (!fs::is_regular_file(place, error)) // A device or a pipe is written to, not replaced.
        failure = write(place);
    else if (access(place.c_str(), W_OK) != 0)
        failure = std::strerror(errno);
    else
        failure = WriteBeside(fs::canonical(place).string(), write);
    if (!failure.empty())
        throw std::runtime_error("cannot write " + (path == kStandardStream ? "standard output" : path) + ": " +
                                 failure);
}

void WriteWholeFile(const std::string& path, std::string_view content) {
    ReplaceFile(path, [content](const std::string& draft) -> std::string {
        File file(std::fopen(draft.c_str(), "wb"), std::fclose);
        // The chain stops at the first step that fails. Closing counts as one, since buffered
        // bytes may reach the file only then, and `release` keeps the deleter from closing it
        // again.
        const bool written = file && Platform::MayWrite() &&
                             std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
                             std::fclose(file.release()) == 0;
        return written ? "" : std::strerror(errno);
    });
}

std::string WriteNewFile(const std::string& folder, const std::string& name, std::string_view content) {
    if (folder.empty())
        throw std::runtime_error("cannot write " + name + ": there is no folder for it");
    const std::string stem = fs::path(name).stem();
    const std::string extension = fs::path(name).extension();
    // Only the last extension is split off: after "a.tar.gz" comes "a.tar-2.gz".
    for (int number = 1; number <= Bounds::kMaxNewNames; ++number) {
        const fs::path path = fs::path(folder) / (number == 1 ? name : stem + '-' + std::to_string(number) + extension);
        std::error_code error;
        // Looks at the entry itself, so a link that leads nowhere counts as taken, as does a name
        // whose status cannot be read.
        if (fs::symlink_status(path, error).type() != fs::file_type::not_found)
            continue;
        // A failed write throws and ends the search; only taken names lead to another try.
        WriteWholeFile(path.lexically_normal().string(), content);
        return fs::absolute(path).lexically_normal().string();
    }
    throw std::runtime_error("cannot write " + name + " into " + folder + ": every name is taken");
}

} // namespace Quarx::HostApp
