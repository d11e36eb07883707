/*
 * Opens a path once, checks through that descriptor that it is a regular file within the limit,
 * then reads it in chunks and answers either all the bytes or a failure. As the checks and the
 * reads share one descriptor, renaming or replacing the path in between cannot swap in another
 * file. The size is tested before reading and again with each chunk, because the file may grow
 * meanwhile.
 */
#include "platform/system/FileContent.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarx::Platform {
namespace {

constexpr std::size_t kChunkSize = 65536;
const std::string kTooLarge = "is larger than " + std::to_string(kMaxFileContentSize >> 20) + " MiB";

class CDescriptor {
public:
    // Without O_NONBLOCK, opening a pipe would wait for a writer before fstat could refuse it;
    // O_NOCTTY keeps a terminal from becoming the process's controlling one.
    explicit CDescriptor(const char* path) : m_descriptor(open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}
    ~CDescriptor() {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;

    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

SFileContent Failed(EFileReadFailure failure) {
    return {.bytes = {}, .failure = failure};
}

/// Reads to the end, one chunk past the limit at most.
EFileReadFailure ReadAll(int descriptor, std::size_t limit, std::string& bytes) {
    std::array<char, kChunkSize> chunk;
    for (;;) {
        const ssize_t length = read(descriptor, chunk.data(), chunk.size());
        // A signal interrupted the call before it read anything, so the same read is repeated.
        if (length < 0 && errno == EINTR)
            continue;
        if (length < 0)
            return EFileReadFailure::kReadError;
        if (length == 0)
            return EFileReadFailure::kNone;
        // The bytes held never exceed the limit, so the subtraction cannot wrap. With a limit of
        // 100000 and 65536 held, a chunk of 34464 still fits and one of 34465 is refused.
        if (static_cast<std::size_t>(length) > limit - bytes.size())
            return EFileReadFailure::kTooLarge;
        bytes.append(chunk.data(), static_cast<std::size_t>(length));
    }
}

} // namespace

SFileContent ReadFileContent(const char* path, std::size_t limit) {
    if (!path)
        return Failed(EFileReadFailure::kCannotOpen);
    const CDescriptor file(path);
    struct stat status {};
    if (file.Get() < 0 || fstat(file.Get(), &status) != 0)
        return Failed(EFileReadFailure::kCannotOpen);
    if (!S_ISREG(status.st_mode))
        return Failed(EFileReadFailure::kNotARegularFile);
    if (static_cast<std::uintmax_t>(status.st_size) > limit)
        return Failed(EFileReadFailure::kTooLarge);

    SFileContent content;
    // Only saves reallocations: reading goes on to the end of the file, whatever size fstat gave.
    content.bytes.reserve(static_cast<std::size_t>(status.st_size));
    content.failure = ReadAll(file.Get(), limit, content.bytes);
    if (!content)
        content.bytes.clear();
    return content;
}

const char* DescribeFileReadFailure(EFileReadFailure failure) {
    switch (failure) {
    case EFileReadFailure::kNone:
        return "";
    case EFileReadFailure::kCannotOpen:
        return "cannot be opened";
    case EFileReadFailure::kNotARegularFile:
        return "is not a regular file";
    case EFileReadFailure::kTooLarge:
        // The text is a constant of the whole program, so the pointer outlives the call.
        return kTooLarge.c_str();
    case EFileReadFailure::kReadError:
        return "cannot be read";
    }
    return "";
}

} // namespace Quarx::Platform
