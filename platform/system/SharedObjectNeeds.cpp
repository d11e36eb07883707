/*
 * Reads from an ELF file which libraries it needs and finds them in the folders where the loader
 * would look. `ReadSharedObjectNeeds` goes from the header to the program headers, the dynamic
 * section and its string table, and gives up with nothing as soon as one of them does not fit the
 * file. `GetSearchFolders` joins an object's own folders with the system's, which are read once
 * per process. `FindNeededLibraryWhere` uses both to walk the whole tree of needs, breadth first,
 * under limits on the objects read and the steps taken.
 */
#include "platform/system/SharedObjectNeeds.h"

#include <cstdlib>
#include <cstring>
#include <deque>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <glob.h>
#include <limits>
#include <map>
#include <set>

namespace Quarx::Platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kConfiguration = "/etc/ld.so.conf";
constexpr const char* kDefaultFolders[] = {
    "/lib/x86_64-linux-gnu", "/usr/lib/x86_64-linux-gnu", "/lib64", "/usr/lib64", "/lib", "/usr/lib"};

/// A file read piece by piece, each piece within its size.
class CObjectFile {
public:
    // A file whose size cannot be told counts as empty, so `Read` then refuses any piece of one
    // byte or more.
    explicit CObjectFile(const std::string& path) : m_stream(path, std::ios::binary) {
        std::error_code error;
        m_size = fs::file_size(path, error);
        if (error)
            m_size = 0;
    }

    // The size is compared with what is left after the offset, as a sum of two numbers from the
    // file could wrap around. With 100 bytes in the file, 20 at offset 90 are refused, since only
    // 10 are left.
    bool Read(std::uint64_t offset, std::uint64_t size, void* destination) {
        if (!m_stream || offset > m_size || size > m_size - offset)
            return false;
        m_stream.seekg(static_cast<std::streamoff>(offset));
        m_stream.read(static_cast<char*>(destination), static_cast<std::streamsize>(size));
        return static_cast<std::uint64_t>(m_stream.gcount()) == size;
    }

    // The items are allocated before `Read` checks the range, so a caller must cap a count that
    // comes from the file first.
    template <class T>
    bool ReadArray(std::uint64_t offset, std::uint64_t count, std::vector<T>& items) {
        items.resize(count);
        return Read(offset, count * sizeof(T), items.data());
    }

private:
    std::ifstream m_stream;
    std::uint64_t m_size = 0;
};

// The structures are read straight into memory, so only 64-bit little-endian files with program
// headers of exactly the expected size will do. The cap on their number also bounds the allocation
// for them.
bool IsSupportedHeader(const Elf64_Ehdr& header) {
    return std::memcmp(header.e_ident, ELFMAG, SELFMAG) == 0 && header.e_ident[EI_CLASS] == ELFCLASS64 &&
           header.e_ident[EI_DATA] == ELFDATA2LSB && header.e_phentsize == sizeof(Elf64_Phdr) &&
           header.e_phnum <= kMaxProgramHeaders;
}

/// The file offset of an address in one of the loaded segments.
std::optional<std::uint64_t> ToFileOffset(const std::vector<Elf64_Phdr>& segments, std::uint64_t address) {
    // Only bytes present in the file count, hence `p_filesz`. For a segment at address 0x1000 and
    // offset 0x400, address 0x1010 gives 0x410.
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type == PT_LOAD && address >= segment.p_vaddr && address - segment.p_vaddr < segment.p_filesz)
            return segment.p_offset + (address - segment.p_vaddr);
    }
    return std::nullopt;
}

/// The text at an offset of the string table; nothing when it does not end inside the table.
std::optional<std::string> StringAt(const std::vector<char>& table, std::uint64_t offset) {
    if (offset >= table.size())
        return std::nullopt;
    const auto* start = table.data() + offset;
    const void* end = std::memchr(start, '\0', table.size() - offset);
    if (!end)
        return std::nullopt;
    return std::string(start, static_cast<const char*>(end));
}

struct SDynamicSection {
    std::vector<Elf64_Dyn> entries;
    // An address in the loaded image, not a place in the file; `ToFileOffset` has to translate it
    // before the table can be read.
    std::uint64_t stringTable = 0;
    std::uint64_t stringTableSize = 0;
};

std::optional<SDynamicSection> ReadDynamicSection(CObjectFile& file, const std::vector<Elf64_Phdr>& segments) {
    for (const Elf64_Phdr& segment : segments) {
        if (segment.p_type != PT_DYNAMIC)
            continue;
        // The division drops an incomplete last entry: at 16 bytes each, 490 bytes hold 30
        // entries.
        const std::uint64_t count = segment.p_filesz / sizeof(Elf64_Dyn);
        SDynamicSection section;
        if (count > kMaxDynamicEntries || !file.ReadArray(segment.p_offset, count, section.entries))
            return std::nullopt;
        for (const Elf64_Dyn& entry : section.entries) {
            if (entry.d_tag == DT_STRTAB)
                section.stringTable = entry.d_un.d_ptr;
            else if (entry.d_tag == DT_STRSZ)
                section.stringTableSize = entry.d_un.d_val;
        }
        return section;
    }
    return std::nullopt;
}

// Needs a pass of its own, because the entries hold only offsets into a string table that the
// first pass had to locate. One text that does not end inside the table fails the whole object; of
// several run paths the last one stays.
std::optional<SSharedObjectNeeds> ReadNeeds(const SDynamicSection& section, const std::vector<char>& strings) {
    SSharedObjectNeeds needs;
    for (const Elf64_Dyn& entry : section.entries) {
        if (entry.d_tag == DT_NULL)
            break;
        // Binding at load can be asked for by a tag of its own or by a bit in either of two flag
        // words; any one is enough.
        if (entry.d_tag == DT_BIND_NOW || (entry.d_tag == DT_FLAGS && (entry.d_un.d_val & DF_BIND_NOW) != 0) ||
            (entry.d_tag == DT_FLAGS_1 && (entry.d_un.d_val & DF_1_NOW) != 0))
            needs.bindsAtLoad = true;
        if (entry.d_tag != DT_NEEDED && entry.d_tag != DT_RUNPATH && entry.d_tag != DT_RPATH)
            continue;
        std::optional<std::string> text = StringAt(strings, entry.d_un.d_val);
        if (!text)
            return std::nullopt;
        if (entry.d_tag == DT_NEEDED)
            needs.libraries.push_back(std::move(*text));
        else
            (entry.d_tag == DT_RUNPATH ? needs.runPath : needs.rPath) = std::move(*text);
    }
    return needs;
}

// Empty parts are dropped, so "/a::/b" gives "/a" and "/b", and an empty list gives nothing.
std::vector<std::string> Split(const std::string& list) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= list.size();) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start)
            parts.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string ExpandOrigin(std::string folder, const std::string& origin) {
    for (const char* token : {"${ORIGIN}", "$ORIGIN"}) {
        // The search goes on behind the inserted text, so an origin that itself holds the token
        // cannot keep the loop going forever. With the origin "/opt/app", "$ORIGIN/../lib" becomes
        // "/opt/app/../lib".
        for (std::size_t at = folder.find(token); at != std::string::npos; at = folder.find(token, at + origin.size()))
            folder.replace(at, std::strlen(token), origin);
    }
    return folder;
}

void ReadConfiguration(const std::string& path, int depth, std::vector<std::string>& folders);

// A relative pattern is taken from the folder of the file that includes it. A pattern that matches
// nothing adds nothing.
void IncludeConfigurations(const std::string& pattern, const std::string& from, int depth,
                           std::vector<std::string>& folders) {
    const std::string absolute = pattern.starts_with('/') ? pattern : (fs::path(from).parent_path() / pattern).string();
    glob_t found{};
    if (glob(absolute.c_str(), 0, nullptr, &found) == 0) {
        for (std::size_t index = 0; index < found.gl_pathc; ++index)
            ReadConfiguration(found.gl_pathv[index], depth + 1, folders);
    }
    globfree(&found);
}

/// The loader's configuration: a folder a line, "include" with a pattern of more files, '#' to the end of a line.
void ReadConfiguration(const std::string& path, int depth, std::vector<std::string>& folders) {
    // Ends the recursion when configuration files include each other or themselves.
    if (depth > kMaxConfigurationDepth)
        return;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos)
            continue;
        line = line.substr(start, line.find_last_not_of(" \t") + 1 - start);
        // Trailing blanks are gone by now, so a blank after "include" has a pattern behind it and
        // the inner search cannot fail.
        if (line.starts_with("include") && line.size() > 7 && (line[7] == ' ' || line[7] == '\t'))
            IncludeConfigurations(line.substr(line.find_first_not_of(" \t", 7)), path, depth, folders);
        else if (line.starts_with('/'))
            folders.push_back(line);
    }
}

// The configured folders come before the built-in ones, and the first folder that has a library
// wins. The list is built at the first call, so later changes to the configuration go unseen by
// this process.
const std::vector<std::string>& GetSystemFolders() {
    static const std::vector<std::string> folders = [] {
        std::vector<std::string> list;
        ReadConfiguration(kConfiguration, 0, list);
        list.insert(list.end(), std::begin(kDefaultFolders), std::end(kDefaultFolders));
        return list;
    }();
    return folders;
}

} // namespace

std::optional<SSharedObjectNeeds> ReadSharedObjectNeeds(const std::string& path) {
    CObjectFile file(path);
    Elf64_Ehdr header{};
    std::vector<Elf64_Phdr> segments;
    if (!file.Read(0, sizeof(header), &header) || !IsSupportedHeader(header) ||
        !file.ReadArray(header.e_phoff, header.e_phnum, segments))
        return std::nullopt;
    const std::optional<SDynamicSection> section = ReadDynamicSection(file, segments);
    // The cap must come before `ReadArray` below, which allocates as many bytes as the file
    // claims.
    if (!section || section->stringTableSize > kMaxStringTableSize)
        return std::nullopt;
    const std::optional<std::uint64_t> offset = ToFileOffset(segments, section->stringTable);
    std::vector<char> strings;
    if (!offset || !file.ReadArray(*offset, section->stringTableSize, strings))
        return std::nullopt;
    return ReadNeeds(*section, strings);
}

namespace {

/// Where the loader looks for the libraries of one object, in its order.
std::vector<std::string> GetSearchFolders(const std::string& neededBy, const SSharedObjectNeeds& needs) {
    const std::string origin = fs::path(neededBy).parent_path();
    std::vector<std::string> folders;
    // `rPath` counts only without a `runPath` and goes before LD_LIBRARY_PATH, while `runPath`
    // goes after it.
    if (needs.runPath.empty())
        folders = Split(needs.rPath);
    const char* libraryPath = std::getenv("LD_LIBRARY_PATH");
    for (const std::string& list : {std::string(libraryPath ? libraryPath : ""), needs.runPath}) {
        const std::vector<std::string> more = Split(list);
        folders.insert(folders.end(), more.begin(), more.end());
    }
    for (std::string& folder : folders)
        folder = ExpandOrigin(std::move(folder), origin);
    folders.insert(folders.end(), GetSystemFolders().begin(), GetSystemFolders().end());
    return folders;
}

/// What a search may still do.
class CSearchBudget {
public:
    explicit CSearchBudget(int steps = std::numeric_limits<int>::max()) : m_left(steps) {}

    /// False, from then on, once more steps are taken than there were.
    bool Take(int steps = 1) {
        // With 3 steps left, taking 3 leaves 0 and succeeds; taking one more gives -1, which no
        // later call can raise again.
        m_left = steps > m_left ? -1 : m_left - steps;
        return !IsSpent();
    }
    bool IsSpent() const { return m_left < 0; }

private:
    int m_left;
};

// A name with a slash is a path and is not sought in the folders. An empty answer means either not
// found or out of steps, so a caller with a real limit must ask `IsSpent`.
std::string FindInFolders(const std::string& name, const std::vector<std::string>& folders, CSearchBudget& budget) {
    std::error_code error;
    if (name.find('/') != std::string::npos)
        return budget.Take() && fs::is_regular_file(name, error) ? name : "";
    for (const std::string& folder : folders) {
        if (!budget.Take())
            return "";
        const fs::path candidate = fs::path(folder) / name;
        if (fs::is_regular_file(candidate, error))
            return candidate;
    }
    return "";
}

std::string Overspent() {
    return "finding its libraries takes more than " + std::to_string(kMaxSearchSteps) + " steps";
}

/// The steps that reading the object's needs costs.
int CostOf(const SSharedObjectNeeds& needs) {
    std::size_t bytes = needs.runPath.size() + needs.rPath.size();
    for (const std::string& library : needs.libraries)
        bytes += library.size();
    // Clamped before the cast so that it fits an int; a clamped cost is still one step more than a
    // whole budget of `kMaxSearchSteps`.
    return 1 + static_cast<int>(std::min<std::size_t>(bytes / kSearchStepBytes, kMaxSearchSteps));
}

} // namespace

std::string FindNeededLibrary(const std::string& name, const std::string& neededBy, const SSharedObjectNeeds& needs) {
    CSearchBudget unbounded;
    return FindInFolders(name, GetSearchFolders(neededBy, needs), unbounded);
}

// Answers the first matching name, or an empty name with the reason for giving up; both are empty
// when the walk ended without a match. `matches` may see the same name again from different
// objects.
SNeededLibrarySearch FindNeededLibraryWhere(const std::string& path,
                                            const std::function<bool(std::string_view name)>& matches) {
    std::deque<std::string> waiting{path};
    // Canonical paths make a library reached through several links count once, which also ends
    // cycles of needs.
    std::set<std::string> seen{fs::weakly_canonical(path)};
    // Objects without folders of their own all find a name in the same place; most system libraries are such.
    std::map<std::string, std::string, std::less<>> foundInCommonFolders;
    CSearchBudget budget(kMaxSearchSteps);
    for (int read = 0; !waiting.empty(); ++read) {
        if (read == kMaxLibrariesRead)
            return {"", "more than " + std::to_string(kMaxLibrariesRead) + " libraries come with it"};
        const std::string object = waiting.front();
        waiting.pop_front();
        const std::optional<SSharedObjectNeeds> needs = ReadSharedObjectNeeds(object);
        // An object that cannot be read is passed over, though it still counts towards the limit
        // on objects.
        if (!needs)
            continue;
        if (!budget.Take(CostOf(*needs)))
            return {"", Overspent()};
        // Names are tested before any is looked for on disk, so a match is reported even when its
        // file is not installed.
        for (const std::string& library : needs->libraries) {
            if (matches(library))
                return {library, ""};
        }
        const bool common = needs->runPath.empty() && needs->rPath.empty();
        const std::vector<std::string> folders = GetSearchFolders(object, *needs);
        for (const std::string& library : needs->libraries) {
            const auto known = common ? foundInCommonFolders.find(library) : foundInCommonFolders.end();
            const std::string found =
                known != foundInCommonFolders.end() ? known->second : FindInFolders(library, folders, budget);
            // Must come before the result is remembered: an empty answer from a spent search does
            // not mean that the library is absent.
            if (budget.IsSpent())
                return {"", Overspent()};
            // An empty result is kept too, so a library that is missing from the common folders is
            // sought there only once.
            if (common)
                foundInCommonFolders.emplace(library, found);
            if (!found.empty() && seen.insert(fs::weakly_canonical(found)).second)
                waiting.push_back(found);
        }
    }
    return {};
}

} // namespace Quarx::Platform
