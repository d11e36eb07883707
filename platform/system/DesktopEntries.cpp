/*
 * Finds the applications installed for the whole system, the preferred ones for a kind of content,
 * and the command line that opens an argument with one. Entry files and default lists are both
 * read through `ForEachKey`, which walks one group of a file. Ids link the two results: both are
 * file names without the ".desktop" extension. `BuildCommandLine` then fills in the field codes of
 * the words that `SplitCommand` stored, and relies on `command` and `quoted` having the same
 * length.
 */
#include "platform/system/DesktopEntries.h"

#include "platform/system/FileContent.h"
#include "platform/system/InstalledProgram.h"
#include "platform/system/UserFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>

namespace Quarx::Platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefaultDataFolders = "/usr/local/share/:/usr/share/";
constexpr const char* kDefaultConfigurationFolders = "/etc/xdg";
constexpr std::string_view kEntryGroup = "[Desktop Entry]";
constexpr std::string_view kDefaultsGroup = "[Default Applications]";
constexpr std::string_view kDesktopEntryExtension = ".desktop";
constexpr std::string_view kMimeAppsList = "mimeapps.list";

/// Calls `take` with each key and value of the group, as the file has them.
template <class Take>
void ForEachKey(std::string_view text, std::string_view group, Take take) {
    bool inGroup = false;
    while (!text.empty()) {
        // The last line may lack a line break; the two `min` calls keep both cuts within the text.
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (line.starts_with('[')) {
            // The whole line must equal the group's name, and any other header ends the group.
            inGroup = line == group;
            continue;
        }
        // Splits at the first equals sign, so a value may contain more of them.
        const size_t equals = line.find('=');
        if (!inGroup || line.starts_with('#') || equals == std::string_view::npos)
            continue;
        std::string_view key = line.substr(0, equals);
        std::string_view value = line.substr(equals + 1);
        // Only the spaces around the equals sign go: "Exec = app %f" gives "Exec" and "app %f".
        while (!key.empty() && key.back() == ' ')
            key.remove_suffix(1);
        while (!value.empty() && value.front() == ' ')
            value.remove_prefix(1);
        take(key, value);
    }
}

std::vector<std::string> SplitList(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const size_t end = std::min(list.find(';'), list.size());
        // Empty items are dropped, so "a;;b;" gives "a" and "b".
        if (end > 0)
            items.emplace_back(list.substr(0, end));
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return items;
}

/// The escapes of a string value: "\s", "\n", "\t", "\r" and "\\".
std::string Unescape(std::string_view value) {
    std::string text;
    for (size_t index = 0; index < value.size(); ++index) {
        // A backslash at the very end has nothing to escape and stays as it is.
        if (value[index] != '\\' || index + 1 == value.size()) {
            text += value[index];
            continue;
        }
        const char next = value[++index];
        // Any other escaped character stands for itself, which also covers the double backslash.
        text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
    }
    return text;
}

/// Splits an Exec value into words: a word in double quotes may hold spaces, and there "\" escapes the next character.
void SplitCommand(std::string_view line, SDesktopEntry& entry) {
    size_t index = 0;
    while (index < line.size()) {
        if (line[index] == ' ' || line[index] == '\t') {
            ++index;
            continue;
        }
        std::string word;
        // Remembered per word, because `BuildCommandLine` expands no field codes in quoted words.
        // For "my app" in quotes followed by %f, the words are `my app` and `%f`, with true and
        // false.
        const bool quoted = line[index] == '"';
        if (quoted) {
            for (++index; index < line.size() && line[index] != '"'; ++index) {
                if (line[index] == '\\' && index + 1 < line.size())
                    ++index;
                word += line[index];
            }
            // Steps over the closing quote. If that is missing, the word runs to the end of the
            // line and the index passes the size, which the outer loop allows for.
            ++index;
        } else {
            for (; index < line.size() && line[index] != ' ' && line[index] != '\t'; ++index)
                word += line[index];
        }
        entry.command.push_back(word);
        entry.quoted.push_back(quoted);
    }
}

// Answers nothing for a file that can't be read, isn't an application, is hidden or has no
// command.
std::optional<SDesktopEntry> ReadEntry(const fs::path& resolved, std::string id) {
    const SFileContent content = ReadFileContent(resolved.c_str(), kMaxDesktopEntrySize);
    if (!content)
        return std::nullopt;
    SDesktopEntry entry;
    entry.id = std::move(id);
    entry.file = resolved.string();
    bool application = false;
    bool hidden = false;
    // Exec has two layers of escapes, so it is unescaped as a string value before it is split:
    // within quotes, `\\$` first becomes `\$` and then `$`. The first Exec that gives any words is
    // kept, while the other keys take their last value.
    ForEachKey(content.bytes, kEntryGroup, [&](std::string_view key, std::string_view value) {
        if (key == "Type")
            application = value == "Application";
        else if (key == "Hidden")
            hidden = value == "true";
        else if (key == "Terminal")
            entry.terminal = value == "true";
        else if (key == "MimeType")
            entry.types = SplitList(value);
        else if (key == "Exec" && entry.command.empty())
            SplitCommand(Unescape(value), entry);
    });
    if (!application || hidden || entry.command.empty())
        return std::nullopt;
    return entry;
}

// Follows every link to the real file, so that the check of its place can't be met by a link's own
// location. A dangling link gives nothing.
std::optional<fs::path> Resolve(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::canonical(path, error);
    return error ? std::nullopt : std::optional(resolved);
}

// Appends to `ids`, so the order of the calls is the order of preference. A list that can't be
// read adds nothing.
void ReadDefaults(const fs::path& list, const std::string& kind, std::vector<std::string>& ids) {
    const SFileContent content = ReadFileContent(list.c_str(), kMaxDesktopEntrySize);
    if (!content)
        return;
    ForEachKey(content.bytes, kDefaultsGroup, [&](std::string_view key, std::string_view value) {
        if (key != kind)
            return;
        for (std::string& id : SplitList(value)) {
            // Brings the id into the form that `GetSystemDesktopEntries` gives: "viewer.desktop"
            // becomes "viewer".
            if (id.ends_with(kDesktopEntryExtension))
                id.resize(id.size() - kDesktopEntryExtension.size());
            ids.push_back(std::move(id));
        }
    });
}

/// What a field code stands for, when the code is one of a file or an address.
bool IsArgumentCode(char code) {
    return code == 'f' || code == 'F' || code == 'u' || code == 'U';
}

bool IsFileCode(char code) {
    return code == 'f' || code == 'F';
}

} // namespace

std::vector<SDesktopEntry> GetSystemDesktopEntries() {
    std::vector<SDesktopEntry> entries;
    std::set<std::string> seen;
    // Folders come in order of precedence, and `seen` lets the first entry with an id win over
    // later ones.
    for (const fs::path& data : SplitFolderList(std::getenv("XDG_DATA_DIRS"), kDefaultDataFolders)) {
        std::vector<fs::path> files;
        std::error_code error;
        fs::directory_iterator listing(data / "applications", error);
        // The limit counts everything looked at in a folder, not just desktop entries, so a huge
        // folder can't hold up the search. A missing folder sets `error` and is passed over.
        for (size_t looked = 0; !error && listing != fs::directory_iterator() && looked < kMaxDesktopEntries;
             ++looked) {
            if (listing->path().extension() == kDesktopEntryExtension)
                files.push_back(listing->path());
            listing.increment(error);
        }
        // A directory lists its files in no particular order; sorting makes the result repeatable.
        std::ranges::sort(files);
        for (const fs::path& file : files) {
            std::string id = file.stem().string();
            const std::optional<fs::path> resolved = Resolve(file);
            // An entry turned down here leaves its id free, so one of the same name in a later
            // folder can still be taken.
            if (seen.contains(id) || !resolved || !IsSystemPlace(*resolved))
                continue;
            // Marked before the entry is read, so a hidden or unusable one still masks its
            // namesakes in later folders. It also has to come before `id` is moved from.
            seen.insert(id);
            if (std::optional<SDesktopEntry> entry = ReadEntry(*resolved, std::move(id)))
                entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

std::vector<std::string> GetDefaultApplicationIds(const std::string& kind) {
    std::vector<std::string> ids;
    const std::string configuration = GetUserFolder(EUserFolder::kConfiguration);
    // An empty folder would make the path relative to the current directory.
    if (!configuration.empty())
        ReadDefaults(fs::path(configuration) / kMimeAppsList, kind, ids);
    for (const fs::path& folder : SplitFolderList(std::getenv("XDG_CONFIG_DIRS"), kDefaultConfigurationFolders))
        ReadDefaults(folder / kMimeAppsList, kind, ids);
    for (const fs::path& data : SplitFolderList(std::getenv("XDG_DATA_DIRS"), kDefaultDataFolders))
        ReadDefaults(data / "applications" / kMimeAppsList, kind, ids);
    return ids;
}

// The result is a list of finished words, so an argument with spaces stays one word: `viewer %f`
// with "/tmp/a b" gives "viewer" and "/tmp/a b". It is empty when the entry can't take the
// argument.
std::vector<std::string> BuildCommandLine(const SDesktopEntry& entry, const std::string& argument, bool isAddress) {
    std::vector<std::string> line;
    bool placed = false;
    for (size_t word = 0; word < entry.command.size(); ++word) {
        const std::string& text = entry.command[word];
        if (entry.quoted[word] || text.find('%') == std::string::npos) {
            line.push_back(text);
            continue;
        }
        std::string expanded;
        bool hadCode = false;
        for (size_t index = 0; index < text.size(); ++index) {
            // A percent sign at the end of a word has no code after it and is kept.
            if (text[index] != '%' || index + 1 == text.size()) {
                expanded += text[index];
                continue;
            }
            const char code = text[++index];
            if (code == '%') {
                expanded += '%';
            } else if (IsArgumentCode(code) && !placed && !argument.empty()) {
                // An address can't stand in for a file, so the whole command is refused, even if a
                // later code would accept it.
                if (isAddress && IsFileCode(code))
                    return {};
                expanded += argument;
                // The argument goes in once; later file or address codes expand to nothing, as do
                // unknown codes.
                placed = true;
            } else if (code == 'k') {
                expanded += entry.file;
            }
            hadCode = true;
        }
        // A word made only of codes that expanded to nothing is left out, so the program gets no
        // empty argument. Without an argument, `%U` vanishes, while `--file=%f` stays as
        // `--file=`.
        if (!expanded.empty() || !hadCode)
            line.push_back(expanded);
    }
    // Starting the program without the argument it was meant to open would mislead, so a command
    // with no place for it gives an empty line.
    if (!argument.empty() && !placed)
        return {};
    return line;
}

} // namespace Quarx::Platform
