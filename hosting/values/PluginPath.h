#pragma once

#include "foundation/system/FilePath.h"

#include <string>
#include <vector>

// Documents name a plug-in's file so that it is found again on a machine with other folders and extensions.
namespace Quarx::Audio::PluginHost {

/// The path without its extension, and relative to the format's folder when it lies inside that.
System::CFilePath ToStoredPluginPath(System::CFilePath path, const char* folder);
/// The way back, to an absolute path. The extension is given without its dot; when no file has it but a shared
/// object of that name is there, the path is that of the shared object.
System::CFilePath FromStoredPluginPath(System::CFilePath stored, const char* folder, const char* extension);
/// The same for a plug-in that may lie in any of the searched folders: a relative path is taken in the first of them
/// that holds its file, and in `folder` when none does.
System::CFilePath FindStoredPluginPath(const System::CFilePath& stored, const char* folder,
                                       const std::vector<std::string>& searched, const char* extension);

} // namespace Quarx::Audio::PluginHost
