#include "host-app/session/OutputPaths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace Quarx::HostApp {
namespace {

namespace fs = std::filesystem;

struct SNamedPath {
    const char* option;
    const std::string& path;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) {
    throw std::runtime_error("cannot write " + path + ": " + reason);
}

/// Naming an input as an output makes no sense whatever the files are.
[[noreturn]] void RefuseInput(const std::string& path, const std::string& reason) {
    throw CUsageError("cannot write " + path + ": " + reason);
}

/// Symbolic links and "." or ".." resolved as far as the path exists.
fs::path Resolve(const std::string& path) {
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::path(path).lexically_normal() : resolved;
}

bool IsSameFile(const std::string& one, const std::string& other) {
    std::error_code error;
    return fs::equivalent(one, other, error) || Resolve(one) == Resolve(other);
}

void CheckFolder(const std::string& path) {
    const fs::path folder = fs::absolute(path).parent_path();
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    if (!fs::exists(status))
        Refuse(path, "the folder " + folder.string() + " does not exist");
    if (!fs::is_directory(status))
        Refuse(path, folder.string() + " is not a folder");
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        Refuse(path, "the folder " + folder.string() + " takes no new files (" + std::strerror(errno) + ")");
}

} // namespace

void CheckWritable(const std::string& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        Refuse(path, "it is a folder");
    if (fs::exists(status) && access(path.c_str(), W_OK) != 0)
        Refuse(path, std::strerror(errno));
    // A device or a pipe is written to in place; any other file is replaced through a new one beside it.
    if (!fs::exists(status) || fs::is_regular_file(status))
        CheckFolder(path);
}

void CheckOutputPaths(const SOptions& options) {
    const SNamedPath outputs[] = {{"--output", options.outputPath},
                                  {"--snapshot", options.snapshotPath},
                                  {"--save-state", options.saveStatePath}};
    for (auto output = std::begin(outputs); output != std::end(outputs); ++output) {
        // A state is read whole before the session and replaced through a new file after it, so saving the state back
        // where it came from loses nothing; any other output over an input would.
        std::vector<std::string> inputs = options.files;
        if (output->path != options.saveStatePath)
            inputs.push_back(options.statePath);
        if (output->path.empty() || output->path == kStandardStream)
            continue;
        CheckWritable(output->path);
        for (auto other = std::begin(outputs); other != output; ++other) {
            if (!other->path.empty() && IsSameFile(other->path, output->path))
                throw CUsageError(std::string(other->option) + " and " + output->option + " name the same file, " +
                                  output->path);
        }
        for (const std::string& input : inputs) {
            if (!input.empty() && input != kStandardStream && IsSameFile(input, output->path))
                RefuseInput(output->path,
                            "it is also an input, which " + std::string(output->option) + " would replace");
        }
    }
}

} // namespace Quarx::HostApp
