#pragma once

#include "foundation/system/FilePath.h"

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

/// Opens a document, folder or address: with its default application when none is named, with the named program
/// otherwise; the name "Finder" shows the item's folder. Either text may be enclosed in double quotes.
/// No shell is involved, and a named program starts only when it is installed on the system.
bool OpenWithApplication(const char* path, const char* application = nullptr);

/// Whether `OpenWithApplication` may use the application: none, "Finder", or a program installed on the system
/// (`Platform::FindInstalledProgram`), never one that a user or a download could have placed.
bool MayOpenWith(const char* application);

} // namespace Quarx::System
