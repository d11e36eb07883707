/*
 * Wraps file system calls so that failures come back as plain results, and maps the desktop's
 * folders and openers onto the platform layer. Copying a tree is a mutual recursion: CopyDirectory
 * hands each entry to CopyEntry, which returns to CopyDirectory for a folder and ends in CopyFile
 * otherwise. Containment is tested on resolved paths, component by component, so "/a/bc" does not
 * count as inside "/a/b".
 */
#include "foundation/system/Files.h"

#include "foundation/system/DirectoryWalker.h"
#include "platform/system/InstalledProgram.h"
#include "platform/system/Opener.h"
#include "platform/system/UserFolders.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace Quarx::System {
namespace {

namespace fs = std::filesystem;
using Platform::EUserFolder;

constexpr std::string_view kFileBrowser = "Finder";

/// A path that cannot be resolved counts as inside.
bool IsSameOrInside(const char* path, const char* folder) {
    std::error_code error;
    const fs::path outer = fs::canonical(folder, error);
    if (error)
        return true;
    // The destination of a copy may not exist yet, so only its existing part is resolved. The
    // folder is inside when the comparison uses up all components of the outer path.
    const fs::path inner = fs::weakly_canonical(fs::absolute(path, error), error);
    return error || std::ranges::mismatch(outer, inner).in1 == outer.end();
}

// Expects a place that is already resolved. Unlike IsSameOrInside, it answers false when the
// folder cannot be resolved, as here a true answer grants something.
bool IsInsideFolder(const fs::path& place, const std::string& folder) {
    std::error_code error;
    const fs::path outer = fs::canonical(folder, error);
    return !error && std::ranges::mismatch(outer, place).in1 == outer.end();
}

// The paths are taken by value, so appending the name leaves the caller's folders unchanged for
// the next entry.
bool CopyEntry(CFilePath source, CFilePath destination, const char* name) {
    source.Append(name);
    destination.Append(name);
    return IsDirectory(source) ? CopyDirectory(source, destination) : CopyFile(source, destination);
}

CFilePath GetFolder(EUserFolder folder) {
    return Platform::GetUserFolder(folder).c_str();
}

CFilePath GetPreferencesFolder(EUserFolder parent) {
    // An empty parent must stay empty; appending to it would give the relative path "Preferences".
    CFilePath path = GetFolder(parent);
    if (!path.IsEmpty())
        path.Append("Preferences");
    return path;
}

std::string Unquote(const char* text) {
    const std::string plain = text ? text : "";
    // The length test keeps a lone quote character from counting as both the opening and the
    // closing one.
    const bool quoted = plain.size() >= 2 && plain.front() == '"' && plain.back() == '"';
    return quoted ? plain.substr(1, plain.size() - 2) : plain;
}

} // namespace

bool FileExists(const char* path) {
    return path && access(path, F_OK) == 0;
}

bool IsDirectory(const char* path) {
    std::error_code error;
    return path && fs::is_directory(path, error);
}

bool CreateDirectory(const char* path) {
    return path && (mkdir(path, S_IRWXU) == 0 || IsDirectory(path));
}

bool CreateDirectoryPath(const char* path) {
    if (FileExists(path))
        return IsDirectory(path);
    CFilePath folder = path;
    folder.Normalize();
    fs::path ancestor;
    // Makes each level in turn: "/a/b" tries "/", "/a" and "/a/b". Levels that exist pass, because
    // CreateDirectory accepts a folder already there. Those made before a failure remain.
    for (const fs::path& component : fs::path(folder.View())) {
        ancestor /= component;
        if (!CreateDirectory(ancestor.c_str()))
            return false;
    }
    return !ancestor.empty();
}

bool CopyFile(const char* source, const char* destination) {
    std::error_code error;
    if (!source || !destination || !fs::is_regular_file(source, error) || fs::equivalent(source, destination, error))
        return false;
    // The source is opened first because opening the output truncates the destination.
    std::ifstream input(source, std::ios::binary);
    if (!input)
        return false;

    std::ofstream output(destination, std::ios::binary);
    std::array<char, 16384> buffer;
    // The last read usually comes up short and sets the fail bit, yet its bytes still count: 20000
    // bytes are written as 16384 and then 3616. That is why only bad() is checked on the input
    // afterwards.
    while (input && output) {
        input.read(buffer.data(), buffer.size());
        output.write(buffer.data(), input.gcount());
    }
    // Closing flushes what is still buffered, so a full disk may show only here; the result is
    // read after it.
    output.close();
    return !input.bad() && !output.fail();
}

bool CopyDirectory(const char* source, const char* destination) {
    // A destination inside the source would be met by the walk and copied into itself.
    if (!IsDirectory(source) || !destination || IsSameOrInside(destination, source))
        return false;
    CDirectoryWalker walker(source);
    walker.First();
    if (walker.IsEnd() || !CreateDirectory(destination))
        return false;

    // CopyEntry stands before the && in the loop, so it still runs for the remaining entries after
    // one has failed.
    bool copiedAll = true;
    for (; !walker.IsEnd(); walker.Next()) {
        if (!walker.IsDotEntry())
            copiedAll = CopyEntry(source, destination, walker.GetValue()) && copiedAll;
    }
    return copiedAll;
}

bool DeleteFile(const char* path) {
    return path && std::remove(path) == 0;
}

std::optional<std::string> ResolveInsideFolders(const char* path, std::span<const std::string> folders) {
    if (!path || !*path || folders.empty())
        return std::nullopt;
    fs::path place = path;
    if (place.is_relative())
        place = fs::path(folders.front()) / place;
    std::error_code error;
    // Links and ".." are resolved before the test: with the folder "/srv/a", "../b" becomes
    // "/srv/b" and is refused. The caller gets this resolved place back, not the text it passed.
    place = fs::weakly_canonical(place, error);
    if (error ||
        !std::ranges::any_of(folders, [&](const std::string& folder) { return IsInsideFolder(place, folder); }))
        return std::nullopt;
    return place.string();
}

CFilePath GetGlobalPreferencesFolder() {
    return GetPreferencesFolder(EUserFolder::kData);
}

CFilePath GetUserPreferencesFolder() {
    return GetPreferencesFolder(EUserFolder::kConfiguration);
}

CFilePath GetUserDocumentsFolder() {
    return GetFolder(EUserFolder::kDocuments);
}

CFilePath GetProgramFilesFolder() {
    return GetFolder(EUserFolder::kApplications);
}

CFilePath GetProgramFilesFolderX86() {
    return GetProgramFilesFolder();
}

CFilePath GetProgramFilesFolderX64() {
    return GetProgramFilesFolder();
}

CFilePath GetTemporaryFolder() {
    return GetFolder(EUserFolder::kTemporary);
}

bool MakeTemporaryFilePath(const char* prefix, CFilePath& path) {
    CFilePath pattern = GetTemporaryFolder();
    pattern.Append(prefix);
    pattern += "XXXXXXXXXXXXXXXX";
    // mkstemp writes the chosen name into the pattern's own buffer and creates the file, which
    // stays after the descriptor is closed.
    const int file = mkstemp(pattern.GetBuffer());
    if (file < 0) {
        path.Empty();
        return false;
    }
    close(file);
    path = pattern;
    return true;
}

// Unquotes and picks out the file browser just as OpenWithApplication does; the two must stay in
// step for the answer to hold.
EOpenRefusal GetOpeningRefusal(const char* path, const char* application) {
    const std::string target = Unquote(path);
    const std::string program = Unquote(application);
    if (program == kFileBrowser)
        return Platform::PlanReveal(target).refusal;
    return Platform::PlanOpening(program, target).refusal;
}

bool OpenWithApplication(const char* path, const char* application) {
    const std::string target = Unquote(path);
    const std::string program = Unquote(application);
    if (program.empty())
        return Platform::OpenDocument(target);
    return program == kFileBrowser ? Platform::RevealDocument(target) : Platform::OpenDocumentWith(program, target);
}

} // namespace Quarx::System
