#include "hosting/values/PluginPath.h"

namespace Quarx::Audio::PluginHost {

using System::CFilePath;

CFilePath ToStoredPluginPath(CFilePath path, const char* folder) {
    path.MakeRelative(folder);
    path.RemoveTrailingSeparators();
    return path.GetDirectory() + path.GetFileNameWithoutExtension();
}

CFilePath FromStoredPluginPath(CFilePath stored, const char* folder, const char* extension) {
    stored.Normalize();
    stored.MakeAbsolute(folder);
    return stored + "." + extension;
}

} // namespace Quarx::Audio::PluginHost
