#pragma once

#include "foundation/system/FilePath.h"
#include "platform/system/Opener.h"

#include <optional>
#include <span>
#include <string>

// [any] Files, folders and the desktop. A null path names nothing.
namespace Quarx::System {

/// True for folders too.
bool FileExists(const char* path);
bool IsDirectory(const char* path);

/// Both answer whether the folder is there afterwards. New folders are for their owner only.
bool CreateDirectory(const char* path);
bool CreateDirectoryPath(const char* path);

/// Leaves the destination alone when the source cannot be opened or is the same file.
bool CopyFile(const char* source, const char* destination);

/// Copies what it can, recursively; true when that was everything. Refuses a destination inside the source.
bool CopyDirectory(const char* source, const char* destination);

/// Removes a file or an empty folder.
bool DeleteFile(const char* path);

/// The place that the path names, with its links and ".." resolved as far as it exists, when that lies in one of the
/// folders or is one of them; nothing otherwise. A relative path is taken against the first folder. A folder that
/// cannot be resolved holds nothing.
std::optional<std::string> ResolveInsideFolders(const char* path, std::span<const std::string> folders);

/// The well-known folders. A path is empty when the platform names none, and the folder need not exist.
CFilePath GetGlobalPreferencesFolder();
CFilePath GetUserPreferencesFolder();
CFilePath GetUserDocumentsFolder();
CFilePath GetProgramFilesFolder();
CFilePath GetProgramFilesFolderX86();
CFilePath GetProgramFilesFolderX64();
CFilePath GetTemporaryFolder();

/// Creates an empty file with a new name in the temporary folder, for its owner only. On failure `path` is emptied.
bool MakeTemporaryFilePath(const char* prefix, CFilePath& path);

/// Opens a document, folder or address: with its default application when none is named, with the named application
/// otherwise; the name "Finder" shows the item's folder. Either text may be enclosed in double quotes. Only an
/// application that a desktop entry of the system provides starts, with a target of a kind that it registers, and
/// never with a program or a script (`Platform::PlanOpening`); no shell is involved.
bool OpenWithApplication(const char* path, const char* application = nullptr);

using EOpenRefusal = Platform::EOpenRefusal;

/// Why `OpenWithApplication` would start nothing for these, but for want of the user's own input; `kNone` when it
/// would start a program.
EOpenRefusal GetOpeningRefusal(const char* path, const char* application = nullptr);

} // namespace Quarx::System
