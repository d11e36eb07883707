#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Programs that outside content (a skin) may name to open something with. Only a program that the system's
// administrator installed counts: one that a user, or something that a user downloaded, can place or change never runs.
namespace Quarx::Platform {

/// [any] The resolved path of the program that `name` stands for, when it is installed; otherwise empty.
/// A name without "/" is looked up in the absolute folders of PATH, in their order, and a path is taken as it is.
/// The program, links resolved, must be an executable regular file that lies in a folder of PATH or that a desktop
/// entry of the system's application folders names to run; it and every folder above it may be changed by the
/// administrator only (owned by root, writable by no group and no one else), and it lies outside the user's home,
/// documents, data and temporary folders.
std::string FindInstalledProgram(const std::string& name);

/// [any] Whether the resolved path and every folder above it may be changed by the administrator only (owned by root,
/// writable by no group and no one else), outside the user's home, documents, data and temporary folders.
bool IsSystemPlace(const std::filesystem::path& resolved);

/// [any] The absolute folders of a list separated by ":", such as PATH, or of `fallback` when the list is null or
/// empty; relative ones would depend on the working folder.
std::vector<std::filesystem::path> SplitFolderList(const char* list, const char* fallback = "");

} // namespace Quarx::Platform
