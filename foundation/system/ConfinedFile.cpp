/*
 * Opens files and makes folders beneath given folders, and decides which folder a skin may write
 * to. A name is first turned into components and matched against the allowed folders as text
 * (`Split`, `PartBeneath`). The part beneath is then walked with descriptors, each component
 * opened relative to the one before (`OpenBeneath`, `OpenOrMakeFolder`), and the last one is
 * examined before and after its opening (`OpenLast`). The folder questions at the end compare
 * resolved paths instead, and share a list of marked folders under a mutex.
 */
#include "foundation/system/ConfinedFile.h"

#include "platform/system/UserFolders.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Quarx::System {
namespace {

namespace fs = std::filesystem;
using Components = std::vector<std::string>;

/// Closes what it holds.
class CDescriptor {
public:
    explicit CDescriptor(int descriptor = -1) : m_descriptor(descriptor) {}
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    ~CDescriptor() { Reset(-1); }

    int Get() const { return m_descriptor; }
    // Gives the descriptor to the caller and leaves -1, so the destructor closes nothing.
    int Release() { return std::exchange(m_descriptor, -1); }
    // The new descriptor may have been opened relative to the old one: it is already open when the
    // call starts, so the old one can be closed here.
    void Reset(int descriptor) {
        if (m_descriptor >= 0)
            close(m_descriptor);
        m_descriptor = descriptor;
    }

private:
    int m_descriptor;
};

/// The names of a lexically normal path, its root first; "." and empty names left out.
Components Split(const fs::path& path) {
    Components components;
    // For example, "/a/./b/../c/" becomes "/", "a", "c". The trailing slash yields an empty name,
    // which would otherwise count as a component.
    for (const fs::path& component : path.lexically_normal())
        if (!component.empty() && component != ".")
            components.push_back(component.string());
    return components;
}

/// What of `place` lies beneath `folder`, by the folder's path as given and as resolved; nothing when it lies
/// elsewhere.
std::optional<Components> PartBeneath(const Components& place, const std::string& folder) {
    if (folder.empty())
        return std::nullopt;
    std::error_code error;
    const fs::path resolved = fs::canonical(folder, error);
    // A caller may name a file by the folder's path as given or by its resolved path, so both are
    // tried. When the folder can't be resolved, the second base is empty and is skipped.
    for (const Components& base : {Split(folder), error ? Components{} : Split(resolved)}) {
        if (base.empty() || base.size() > place.size() || !std::equal(base.begin(), base.end(), place.begin()))
            continue;
        // With folder "/a/skin" and place "/a/skin/img/x.png", three components match and "img",
        // "x.png" remain.
        Components part(place.begin() + static_cast<std::ptrdiff_t>(base.size()), place.end());
        // Normalizing keeps leading ".." names of a relative path: beneath the folder "..", the
        // place "../../x" would leave "..", "x", which climbs out.
        if (std::ranges::find(part, "..") == part.end())
            return part;
    }
    return std::nullopt;
}

int OpenFlags(EConfinedAccess access) {
    // O_NOFOLLOW refuses a link as the last component. O_NONBLOCK keeps the open from hanging on a
    // pipe, and O_NOCTTY keeps a terminal from becoming the controlling one, should either replace
    // the entry after it was looked at.
    constexpr int kAlways = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    switch (access) {
    case EConfinedAccess::kRead:
        return O_RDONLY | kAlways;
    case EConfinedAccess::kWrite:
        // O_TRUNC is left out, as it would empty the file before `Examine` has seen what was
        // opened. `OpenLast` truncates afterwards.
        return O_WRONLY | O_CREAT | kAlways;
    case EConfinedAccess::kAppend:
        return O_WRONLY | O_CREAT | O_APPEND | kAlways;
    }
    return -1;
}

/// A link or a component that is no folder is outside; a missing one is an ordinary failure.
EConfinedRefusal RefusalOf(int error) {
    return error == ENOENT ? EConfinedRefusal::kNone : EConfinedRefusal::kOutside;
}

/// Whether the file may be opened as asked, by what the entry or the opened file is.
EConfinedRefusal Examine(const struct stat& status, EConfinedAccess access) {
    // AT_SYMLINK_NOFOLLOW makes a link show up as itself, so it ends here too.
    if (!S_ISREG(status.st_mode))
        return EConfinedRefusal::kOutside;
    if (access != EConfinedAccess::kRead && status.st_nlink > 1)
        return EConfinedRefusal::kSharedFile;
    return EConfinedRefusal::kNone;
}

SConfinedFile OpenLast(CDescriptor& folder, const std::string& name, EConfinedAccess access) {
    struct stat status {};
    // An entry that is no regular file is never opened: opening a device alone can act on it.
    if (fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
        if (const EConfinedRefusal refusal = Examine(status, access); refusal != EConfinedRefusal::kNone)
            return {-1, refusal};
    CDescriptor file(openat(folder.Get(), name.c_str(), OpenFlags(access), 0666));
    if (file.Get() < 0)
        return {-1, RefusalOf(errno)};
    // What was opened may have replaced the entry looked at.
    if (fstat(file.Get(), &status) != 0)
        return {};
    if (const EConfinedRefusal refusal = Examine(status, access); refusal != EConfinedRefusal::kNone)
        return {-1, refusal};
    if (access == EConfinedAccess::kWrite && ftruncate(file.Get(), 0) != 0)
        return {};
    // Non-blocking mode was wanted for the open alone, and the caller gets a descriptor without
    // it.
    fcntl(file.Get(), F_SETFL, fcntl(file.Get(), F_GETFL) & ~O_NONBLOCK);
    return {file.Release(), EConfinedRefusal::kNone};
}

SConfinedFile OpenBeneath(const std::string& folder, const Components& part, EConfinedAccess access) {
    // An empty part is the folder itself, which is no file; the loop below also needs at least one
    // component.
    if (part.empty())
        return {-1, EConfinedRefusal::kOutside};
    // O_PATH gives a descriptor that serves only as a starting point for the next `openat`, so the
    // folder need not be readable. Links are followed here, unlike in the steps below.
    CDescriptor current(open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (current.Get() < 0)
        return {};
    // Stops before the last component, which `OpenLast` handles. For "img", "x.png" only "img" is
    // opened here.
    for (auto name = part.begin(); name + 1 != part.end(); ++name) {
        const int next = openat(current.Get(), name->c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0)
            return {-1, RefusalOf(errno)};
        current.Reset(next);
    }
    return OpenLast(current, part.back(), access);
}

/// The folder's descriptor, made when it is missing; -1 where a link or no folder stands.
int OpenOrMakeFolder(int parent, const std::string& name) {
    constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const int folder = openat(parent, name.c_str(), kFolderFlags);
    if (folder >= 0 || errno != ENOENT)
        return folder;
    // EEXIST means that something took the name since the first open. The second open, with the
    // same flags, finds out whether it is a folder.
    if (mkdirat(parent, name.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return -1;
    return openat(parent, name.c_str(), kFolderFlags);
}

/// Whether `inner` is `outer` or lies inside it, both resolved.
bool IsSameOrInside(const fs::path& inner, const fs::path& outer) {
    // Whole components are compared, so "/a/bc" does not lie inside "/a/b". Equal paths count as
    // inside.
    return std::ranges::mismatch(outer, inner).in1 == outer.end();
}

// Guards `sharedFolders`, which holds the paths as they were given; they are resolved at each
// question.
std::mutex sharedFoldersMutex;
std::vector<std::string> sharedFolders;

std::vector<std::string> GetSharedFolders() {
    std::vector<std::string> folders;
    for (const Platform::EUserFolder kind : {Platform::EUserFolder::kHome, Platform::EUserFolder::kDocuments,
                                             Platform::EUserFolder::kData, Platform::EUserFolder::kTemporary})
        folders.push_back(Platform::GetUserFolder(kind));
    // The list is copied under the lock, so the caller resolves the paths without holding it.
    const std::lock_guard lock(sharedFoldersMutex);
    folders.insert(folders.end(), sharedFolders.begin(), sharedFolders.end());
    return folders;
}

} // namespace

SConfinedFile OpenBeneathFolders(const std::string& name, std::span<const std::string> readable,
                                 const std::string& writable, EConfinedAccess access) {
    // The base for a relative name: "img/x.png" with the first readable folder "/a/skin" becomes
    // "/a/skin/img/x.png".
    const std::string& first = readable.empty() ? writable : readable.front();
    if (name.empty() || first.empty())
        return {-1, EConfinedRefusal::kOutside};
    fs::path place = name;
    if (place.is_relative())
        place = fs::path(first) / place;
    const Components components = Split(place);

    // The writable folder comes first, so that a place which also lies beneath a readable folder
    // can still be written.
    if (const std::optional<Components> part = PartBeneath(components, writable))
        return OpenBeneath(writable, *part, access);
    for (const std::string& folder : readable) {
        // The first folder that holds the place settles the result; a file missing there is not
        // looked for in later folders.
        if (const std::optional<Components> part = PartBeneath(components, folder))
            return access == EConfinedAccess::kRead ? OpenBeneath(folder, *part, access)
                                                    : SConfinedFile{-1, EConfinedRefusal::kNotWritable};
    }
    return {-1, EConfinedRefusal::kOutside};
}

bool MakeFoldersBeneath(const std::string& name, const std::string& writable) {
    if (name.empty() || writable.empty())
        return false;
    fs::path place = name;
    if (place.is_relative())
        place = fs::path(writable) / place;
    const std::optional<Components> part = PartBeneath(Split(place), writable);
    if (!part)
        return false;
    CDescriptor current(open(writable.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    // An empty part, the writable folder itself, needs no step. A failed step leaves -1 in
    // `current`, which ends the loop and makes the result false.
    for (auto folder = part->begin(); current.Get() >= 0 && folder != part->end(); ++folder)
        current.Reset(OpenOrMakeFolder(current.Get(), *folder));
    return current.Get() >= 0;
}

bool AreFoldersApart(const char* folder, const char* other) {
    std::error_code error;
    const fs::path first = fs::canonical(folder ? folder : "", error);
    if (error)
        return false;
    const fs::path second = fs::canonical(other ? other : "", error);
    // `error` now tells only of `other`, as a `folder` that can't be resolved has returned above.
    return error || (!IsSameOrInside(first, second) && !IsSameOrInside(second, first));
}

void MarkSharedFolder(const char* folder) {
    if (!folder || !*folder)
        return;
    const std::lock_guard lock(sharedFoldersMutex);
    if (std::ranges::find(sharedFolders, folder) == sharedFolders.end())
        sharedFolders.emplace_back(folder);
}

bool IsFolderOfItsOwn(const char* skinFolder) {
    std::error_code error;
    const fs::path skin = fs::canonical(skinFolder ? skinFolder : "", error);
    if (error)
        return false;
    for (const std::string& shared : GetSharedFolders()) {
        const fs::path resolved = fs::canonical(shared, error);
        // Only this direction counts: a skin folder inside a shared one is fine, while one that is
        // or holds a shared folder is not. A shared folder that can't be resolved is passed over.
        if (!error && IsSameOrInside(resolved, skin))
            return false;
    }
    return true;
}

std::string GetWritableSkinFolder(const char* skinFolder, const char* productFolder) {
    std::error_code error;
    const fs::path skin = fs::canonical(skinFolder ? skinFolder : "", error);
    if (error || !AreFoldersApart(skinFolder, productFolder) || !IsFolderOfItsOwn(skinFolder))
        return {};
    for (const Platform::EUserFolder kind : {Platform::EUserFolder::kDocuments, Platform::EUserFolder::kData}) {
        const fs::path user = fs::canonical(Platform::GetUserFolder(kind), error);
        // The skin folder can't equal the user folder here, as `IsFolderOfItsOwn` has ruled that
        // out. The path is returned as given, not resolved.
        if (!error && IsSameOrInside(skin, user))
            return skinFolder;
    }
    return {};
}

} // namespace Quarx::System
