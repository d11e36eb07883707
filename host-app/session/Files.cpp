#include "host-app/session/Files.h"

#include "platform/system/FileContent.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace Quarx::HostApp {
namespace {

namespace fs = std::filesystem;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

std::string WriteBeside(const fs::path& target, const std::function<std::string(const std::string&)>& write) {
    const fs::path draft = target.string() + ".part" + std::to_string(getpid());
    std::error_code error;
    std::string failure;
    try {
        failure = write(draft);
    } catch (...) {
        fs::remove(draft, error);
        throw;
    }
    if (failure.empty()) {
        if (const fs::file_status old = fs::status(target, error); fs::exists(old))
            fs::permissions(draft, old.permissions(), error);
        fs::rename(draft, target, error);
        failure = error ? error.message() : "";
    }
    fs::remove(draft, error);
    return failure;
}

} // namespace

std::string ReadWholeFile(const std::string& path) {
    Platform::SFileContent content = Platform::ReadFileContent(path.c_str());
    if (!content)
        throw std::runtime_error("cannot read " + path + ": it " + Platform::DescribeFileReadFailure(content.failure));
    return std::move(content.bytes);
}

void ReplaceFile(const std::string& path, const std::function<std::string(const std::string& path)>& write) {
    std::error_code error;
    std::string failure;
    if (!fs::exists(path, error))
        failure = WriteBeside(path, write);
    else if (!fs::is_regular_file(path, error)) // A device or a pipe is written to, not replaced.
        failure = write(path);
    else if (access(path.c_str(), W_OK) != 0)
        failure = std::strerror(errno);
    else
        failure = WriteBeside(fs::canonical(path), write);
    if (!failure.empty())
        throw std::runtime_error("cannot write " + path + ": " + failure);
}

void WriteWholeFile(const std::string& path, std::string_view content) {
    ReplaceFile(path, [content](const std::string& draft) -> std::string {
        File file(std::fopen(draft.c_str(), "wb"), std::fclose);
        const bool written = file && std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
                             std::fclose(file.release()) == 0;
        return written ? "" : std::strerror(errno);
    });
}

} // namespace Quarx::HostApp
