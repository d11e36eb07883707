#pragma once

#include <span>
#include <string>

// [any] Files that outside content (a skin, its scripts) names, opened only beneath the folders that it may use.
namespace Quarx::System {

enum class EConfinedAccess {
    kRead,   ///< from the start
    kWrite,  ///< made when missing, emptied otherwise
    kAppend, ///< made when missing, written at its end
};

/// Why a file was not opened.
enum class EConfinedRefusal {
    kNone,        ///< opened, or the open failed as it would anywhere (a missing file to read)
    kOutside,     ///< not beneath a folder, through a link, or not a regular file
    kNotWritable, ///< beneath a folder that may be read only
    kSharedFile,  ///< a file to write that has more than one link: its other names may lie anywhere
};

struct SConfinedFile {
    /// Owned by the caller; -1 when nothing was opened.
    int descriptor = -1;
    EConfinedRefusal refusal = EConfinedRefusal::kNone;
};

/// Opens `name` beneath one of the `readable` folders, or for writing beneath the `writable` one only (empty: none).
/// A relative name is taken against the first readable folder, or the writable one when there is none. The name is
/// walked from a descriptor of the folder one component at a time, so the check and the open are one step: no link
/// below the folder is followed (the folder's own path may hold links), no ".." leaves it, and only a regular file
/// opens, never a pipe or a device. A file to write must have one link only, and it is emptied only once that holds.
SConfinedFile OpenBeneathFolders(const std::string& name, std::span<const std::string> readable,
                                 const std::string& writable, EConfinedAccess access);

/// Makes the folder `name` and the folders above it that are missing, beneath the `writable` folder only, for their
/// owner only. A relative name is taken against that folder. The walk is that of `OpenBeneathFolders`: no link below
/// the folder is followed and no ".." leaves it. True when the folder is there afterwards.
bool MakeFoldersBeneath(const std::string& name, const std::string& writable);

/// Whether `folder` exists and neither folder is the other or lies inside it, both resolved. An `other` that does not
/// exist is apart from any.
bool AreFoldersApart(const char* folder, const char* other);

/// [any] Marks a folder that several skins or the user's own files share, such as the folder of the user's skins, of
/// presets, or the product's folder among the documents. It stays marked while the process lives.
void MarkSharedFolder(const char* folder);

/// [any] Whether a skin whose file lies in `skinFolder` has that folder to itself: the folder exists and neither is
/// nor holds one of the user's folders (home, documents, data, temporary) or a marked shared folder, all resolved. A
/// loose skin file among others has no folder of its own.
bool IsFolderOfItsOwn(const char* skinFolder);

/// The folder that a skin's own writes may go to: its own folder, where that lies inside one of the user's
/// folders (documents, data), is the skin's own (`IsFolderOfItsOwn`) and lies apart from the product's files. Empty
/// when a skin in that place may write nothing.
std::string GetWritableSkinFolder(const char* skinFolder, const char* productFolder);

} // namespace Quarx::System
