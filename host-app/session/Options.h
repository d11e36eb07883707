#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Quarx::HostApp {

/// A command line that makes no sense. Its text is one line for the user.
class CUsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The name that stands for standard input among the files, and for standard output as `--output`.
inline constexpr std::string_view kStandardStream = "-";

/// What the command line asks for. A path is empty when it was not given.
struct SOptions {
    struct SSetting {
        std::string control;
        std::string text;
    };

    std::vector<std::string> files;
    std::vector<SSetting> settings;
    std::string statePath;
    std::string saveStatePath;
    std::string outputPath;
    std::string snapshotPath;
    int32_t blockSize = 512;
    bool printsControls = false;
    bool printsHelp = false;
    bool printsVersion = false;
    bool wantsEditor = true;
};

/// The arguments are those after the program's name. Throws `CUsageError`.
SOptions ParseOptions(std::span<const std::string> arguments);

std::string GetUsage();

} // namespace Quarx::HostApp
