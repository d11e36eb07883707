/*
 * Turns the command line into an `SOptions` and lays out the help text, both from one table of
 * options. `ParseOptions` walks the arguments once: each option is looked up by name, its value is
 * taken from the same argument or the next, and the row's function stores it. Checks that weigh
 * options against each other wait until the walk is over, so the order of the arguments does not
 * change their outcome. A mistake found here ends the parse with a `CUsageError`, so a caller gets
 * no half-filled options.
 */
#include "host-app/session/Options.h"

#include "host-app/session/HostBounds.h"

#include "host-app/session/AudioFileWriter.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <strings.h>

namespace Quarx::HostApp {
namespace {
constexpr size_t kUsageColumn = 24;
/// Where the usage text wraps, as a terminal's width.
constexpr size_t kUsageWidth = 80;

struct SOption {
    std::string_view name;
    std::string_view valueName; ///< Empty for an option without a value.
    std::string_view help;
    // Gets a value that is not empty when `valueName` is set, and an empty one otherwise;
    // `TakeValue` sees to both before this is called.
    void (*apply)(SOptions& options, const std::string& value);
    /// Whether it may be given more than once; a value given twice is a mistake, never the last one winning.
    bool repeats = false;
    /// The name that other tools give it too, or empty.
    std::string_view shortName = {};
};

// The member is a template argument, so that each instance is a plain function whose pointer fits
// in the table.
template <std::string SOptions::*Path>
void SetPath(SOptions& options, const std::string& value) {
    options.*Path = value;
}

// `State` may be false for an option that turns something off: --no-editor clears `wantsEditor`,
// which starts as true.
template <bool SOptions::*Flag, bool State>
void SetFlag(SOptions& options, const std::string&) {
    options.*Flag = State;
}

void AddSetting(SOptions& options, const std::string& value) {
    // Splits at the first "=", so the text may hold more of them: A=b=c sets A to b=c. The text
    // may also be empty.
    const size_t sign = value.find('=');
    if (sign == std::string::npos)
        throw CUsageError("--set takes NAME=TEXT, not \"" + value + '"');
    options.settings.push_back({value.substr(0, sign), value.substr(sign + 1)});
}

void SetBlockSize(SOptions& options, const std::string& value) {
    const char* const end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, options.blockSize);
    // `stop` must reach the end, or 12x would pass as 12. A number too large for the field comes
    // back as an error and not as a wrapped value.
    if (error != std::errc() || stop != end || options.blockSize < 1 || options.blockSize > Bounds::kMaxBlockFrames)
        throw CUsageError("--block-size takes a number from 1 to " + std::to_string(Bounds::kMaxBlockFrames));
}

// The rows stand in the order in which the help lists them. A row's address also serves as its
// identity when `ParseOptions` looks for repeats. The 512 in the help for --block-size is typed by
// hand and must follow the default in `SOptions`.
constexpr SOption kOptions[] = {
    {"--set", "\"NAME=TEXT\"", "type the text into that control of every track; may be repeated", AddSetting, true},
    {"--state", "FILE", "restore a state or a preset on every track, before any --set", SetPath<&SOptions::statePath>},
    {"--save-state", "FILE", "save the first track's state at the end", SetPath<&SOptions::saveStatePath>},
    {"--output", "FILE", "write the first track's output, in the input's sample format (.wav, .flac, ...)",
     SetPath<&SOptions::outputPath>},
    {"--block-size", "N", "render N frames at a time (512)", SetBlockSize},
    {"--controls", "", "print each control with its value, range, default and texts, and end",
     SetFlag<&SOptions::printsControls, true>, true},
    {"--no-editor", "", "render once, as fast as possible, without an editor", SetFlag<&SOptions::wantsEditor, false>,
     true},
    {"--snapshot", "FILE.png", "play once, with nobody to answer messages, and save a picture of the first editor",
     SetPath<&SOptions::snapshotPath>},
    {"--help", "", "print this text", SetFlag<&SOptions::printsHelp, true>, true, "-h"},
    {"--version", "", "print the product's name and version", SetFlag<&SOptions::printsVersion, true>, true},
};

const SOption& FindOption(const std::string& name) {
    const auto option = std::ranges::find_if(
        kOptions, [&](const SOption& each) { return each.name == name || each.shortName == name; });
    if (option == std::end(kOptions))
        throw CUsageError("unknown option " + name + "; --help lists the options");
    return *option;
}

/// The value of the option in `*argument`: after its "=", or else the next argument, which it then moves to.
std::string TakeValue(const SOption& option, std::span<const std::string>::iterator& argument,
                      std::span<const std::string>::iterator end) {
    // The first "=" ends the name, so --set=A=b yields the value A=b.
    const size_t sign = argument->find('=');
    if (sign != std::string::npos && option.valueName.empty())
        throw CUsageError(std::string(option.name) + " takes no value, not \"" + argument->substr(sign + 1) + '"');
    std::string value;
    if (sign != std::string::npos)
        value = argument->substr(sign + 1);
    else if (!option.valueName.empty() && ++argument != end)
        value = *argument;
    // An empty value is refused, also in --output=, because an empty path in `SOptions` means that
    // the option was not given. This throw also covers a missing last value: `argument` then
    // stands at the end, and the caller's loop must not step on from there.
    if (!option.valueName.empty() && value.empty())
        throw CUsageError(std::string(option.name) + " needs " + std::string(option.valueName));
    return value;
}

/// A listing lists and ends: an option that writes would have nothing to write.
void CheckListingAlone(const SOptions& options) {
    const std::pair<const char*, const std::string&> writing[] = {{"--output", options.outputPath},
                                                                  {"--save-state", options.saveStatePath},
                                                                  {"--snapshot", options.snapshotPath}};
    for (const auto& [name, path] : writing) {
        // A path of - is not empty, so --output - is refused here as well.
        if (options.printsControls && !path.empty())
            throw CUsageError(std::string("--controls lists the controls and ends, so ") + name +
                              " would have nothing to write");
    }
}

/// Standard input is one stream, read once; standard output is for the audio of --output alone.
void CheckStandardStreams(const SOptions& options) {
    if (std::ranges::count(options.files, kStandardStream) > 1)
        throw CUsageError("standard input (-) is named twice: it can be read only once");
    for (const auto& [name, path] : {std::pair<const char*, const std::string&>{"--save-state", options.saveStatePath},
                                     {"--snapshot", options.snapshotPath},
                                     {"--state", options.statePath}}) {
        // The comparison is with the bare name, so a file that is really called - can still be
        // given as ./-.
        if (path == kStandardStream)
            throw CUsageError(std::string(name) + " needs the name of a file; - stands for a stream only among the "
                                                  "audio files and for --output");
    }
}

} // namespace

SOptions ParseOptions(std::span<const std::string> arguments) {
    SOptions options;
    std::vector<const SOption*> given;
    bool endsOptions = false;
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
        // A lone - starts like an option but is a file. After --, everything is a file, even a
        // second --.
        if (endsOptions || !argument->starts_with('-') || *argument == kStandardStream) {
            options.files.push_back(*argument);
            continue;
        }
        if (*argument == "--") {
            endsOptions = true;
            continue;
        }
        const SOption& option = FindOption(argument->substr(0, argument->find('=')));
        // Compares rows and not spellings, so --output=a followed by --output b is caught.
        if (!option.repeats && std::ranges::find(given, &option) != given.end())
            throw CUsageError(std::string(option.name) + " may be given once only");
        given.push_back(&option);
        // `TakeValue` may move `argument` on to the value, which the loop then steps over. A value
        // is therefore not looked at as an option: --output --help writes to a file named --help.
        option.apply(options, TakeValue(option, argument, arguments.end()));
    }
    if (!options.wantsEditor && !options.snapshotPath.empty())
        throw CUsageError("--snapshot needs the editor that --no-editor leaves out");
    CheckListingAlone(options);
    CheckStandardStreams(options);
    if (!options.outputPath.empty())
        CAudioFileWriter::ChooseFormat(options.outputPath);
    const std::string pictureExtension = std::filesystem::path(options.snapshotPath).extension();
    // Without the first test, a run with no snapshot would be refused for its empty extension.
    // Case does not matter, so .PNG passes, but a file named just .png has no extension and is
    // refused.
    if (!options.snapshotPath.empty() && strcasecmp(pictureExtension.c_str(), ".png") != 0)
        throw CUsageError("--snapshot saves PNG only, so its file name ends in .png, not \"" + options.snapshotPath +
                          '"');
    return options;
}

std::string GetUsage() {
    std::string usage = "Usage: orbalyn-host [OPTION...] [FILE...]\n\n"
                        "Plays each audio file, or else a demonstration, through an instance of the\n"
                        "plug-in: in real time and in a loop, until a window is closed or Ctrl-C is\n"
                        "pressed. Nothing is sent to a sound device.\n"
                        "An option's value follows it, as the next argument or after \"=\"\n"
                        "(--output=out.wav); each option but --set takes one value only. A file named -\n"
                        "is standard input, and --output - writes .au to standard output; after --,\n"
                        "every argument is a file.\n\n";
    for (const SOption& option : kOptions) {
        std::string line = "  ";
        if (!option.shortName.empty())
            line.append(option.shortName).append(", ");
        line.append(option.name).append(" ").append(option.valueName);
        line.resize(kUsageColumn, ' ');
        // The help wraps at a word, under its own column.
        std::string_view help = option.help;
        while (line.size() + help.size() > kUsageWidth) {
            // The space found is dropped at the break, so it may lie one past the last column. For
            // --set, 56 columns are left for 63 characters: the last space up to place 56 is at
            // 54, so "repeated" goes to the next line.
            const size_t space = help.rfind(' ', kUsageWidth - line.size());
            // A word too long for the column is left to run over the width, as there is nowhere to
            // break it.
            if (space == std::string_view::npos)
                break;
            usage.append(line).append(help.substr(0, space)).append("\n");
            help.remove_prefix(space + 1);
            line.assign(kUsageColumn, ' ');
        }
        usage.append(line).append(help).append("\n");
    }
    usage += "\nEvery file to write is checked before anything is read. A state that cannot be\n"
             "saved where asked goes into the current folder, or else the home folder, and\n"
             "the program says where.\n\n"
             "Standard output holds only what was asked for: the listing, this text, the\n"
             "version, or the audio of --output -. Everything that the program says of its\n"
             "run goes to standard error.\n\n"
             "Exit status: 0 when all went well; 1 when something failed while working, such\n"
             "as a file or standard output that cannot be written, or a lost display; 2 for a\n"
             "command line that makes no sense (an unknown option, control or text, a value\n"
             "out of range, a file named twice), found before anything is read; 3 when all\n"
             "was done, but the plug-in showed a message while the picture was taken (on\n"
             "standard error).\n";
    return usage;
}

} // namespace Quarx::HostApp
