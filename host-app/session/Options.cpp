#include "host-app/session/Options.h"

#include "host-app/session/AudioFileWriter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <strings.h>

namespace Quarx::HostApp {
namespace {

constexpr int32_t kLargestBlockSize = 65536;
constexpr size_t kUsageColumn = 24;

struct SOption {
    std::string_view name;
    std::string_view valueName; ///< Empty for an option without a value.
    std::string_view help;
    void (*apply)(SOptions& options, const std::string& value);
};

template <std::string SOptions::*Path>
void SetPath(SOptions& options, const std::string& value) {
    options.*Path = value;
}

template <bool SOptions::*Flag, bool State>
void SetFlag(SOptions& options, const std::string&) {
    options.*Flag = State;
}

void AddSetting(SOptions& options, const std::string& value) {
    const size_t sign = value.find('=');
    if (sign == std::string::npos)
        throw CUsageError("--set takes NAME=TEXT, not \"" + value + '"');
    options.settings.push_back({value.substr(0, sign), value.substr(sign + 1)});
}

void SetBlockSize(SOptions& options, const std::string& value) {
    const char* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, options.blockSize);
    if (error != std::errc() || stop != end || options.blockSize < 1 || options.blockSize > kLargestBlockSize)
        throw CUsageError("--block-size takes a number from 1 to " + std::to_string(kLargestBlockSize));
}

constexpr SOption kOptions[] = {
    {"--set", "\"NAME=TEXT\"", "type the text into that control of every track; may be repeated", AddSetting},
    {"--state", "FILE", "restore a state or a preset on every track, before any --set", SetPath<&SOptions::statePath>},
    {"--save-state", "FILE", "save the first track's state at the end", SetPath<&SOptions::saveStatePath>},
    {"--output", "FILE", "write the first track's output, in the input's sample format (.wav, .flac, ...)",
     SetPath<&SOptions::outputPath>},
    {"--block-size", "N", "render N frames at a time (512)", SetBlockSize},
    {"--controls", "", "print each control with its value", SetFlag<&SOptions::printsControls, true>},
    {"--no-editor", "", "render once, as fast as possible, without an editor", SetFlag<&SOptions::wantsEditor, false>},
    {"--snapshot", "FILE.png", "play once and save a picture of the first editor", SetPath<&SOptions::snapshotPath>},
    {"--help", "", "print this text", SetFlag<&SOptions::printsHelp, true>},
};

const SOption& FindOption(const std::string& name) {
    const auto option = std::ranges::find(kOptions, name, &SOption::name);
    if (option == std::end(kOptions))
        throw CUsageError("unknown option " + name + "; --help lists the options");
    return *option;
}

} // namespace

SOptions ParseOptions(std::span<const std::string> arguments) {
    SOptions options;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        if (!argument->starts_with('-')) {
            options.files.push_back(*argument);
            continue;
        }
        const SOption& option = FindOption(*argument);
        if (!option.valueName.empty() && (++argument == arguments.end() || argument->empty()))
            throw CUsageError(std::string(option.name) + " needs " + std::string(option.valueName));
        option.apply(options, *argument);
    }
    if (!options.wantsEditor && !options.snapshotPath.empty())
        throw CUsageError("--snapshot needs the editor that --no-editor leaves out");
    if (!options.outputPath.empty())
        CAudioFileWriter::ChooseFormat(options.outputPath);
    const std::string pictureExtension = std::filesystem::path(options.snapshotPath).extension();
    if (!options.snapshotPath.empty() && strcasecmp(pictureExtension.c_str(), ".png") != 0)
        throw CUsageError("--snapshot saves PNG only, so its file name ends in .png, not \"" + options.snapshotPath +
                          '"');
    return options;
}

std::string GetUsage() {
    std::string usage = "Usage: orbalyn-host [OPTION...] [FILE...]\n\n"
                        "Plays each audio file, or else a demonstration, through an instance of the plug-in: in real\n"
                        "time and in a loop, until a window is closed. Nothing is sent to a sound device.\n\n";
    for (const SOption& option : kOptions) {
        std::string line = "  " + std::string(option.name) + ' ' + std::string(option.valueName);
        line.resize(kUsageColumn, ' ');
        usage.append(line).append(option.help).append("\n");
    }
    return usage;
}

} // namespace Quarx::HostApp
