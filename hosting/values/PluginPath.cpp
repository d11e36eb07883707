/*
 * Turns a plug-in's path into the form that a document stores, and back. Storing drops the
 * extension, so the way back checks which files exist to choose one, first in the given folder and
 * then in each searched folder.
 */
#include "hosting/values/PluginPath.h"

#include "foundation/system/Files.h"

namespace Quarx::Audio::PluginHost {

using System::CFilePath;

namespace {

constexpr const char* kSharedObjectExtension = ".so";

} // namespace

CFilePath ToStoredPluginPath(CFilePath path, const char* folder) {
    path.MakeRelative(folder);
    // A bundle is a directory, so its path may end in a separator, which would leave no file name
    // to take.
    path.RemoveTrailingSeparators();
    return path.GetDirectory() + path.GetFileNameWithoutExtension();
}

CFilePath FromStoredPluginPath(CFilePath stored, const char* folder, const char* extension) {
    stored.Normalize();
    stored.MakeAbsolute(folder);
    const CFilePath bundle = stored + "." + extension;
    // A plug-in may be a plain shared object too, and the stored path does not tell which it was.
    const CFilePath sharedObject = stored + kSharedObjectExtension;
    // The shared object wins only when it exists and the bundle does not. When neither exists the
    // bundle's path is returned, so a missing plug-in still has a path to report.
    return !System::FileExists(bundle.c_str()) && System::FileExists(sharedObject.c_str()) ? sharedObject : bundle;
}

CFilePath FindStoredPluginPath(const CFilePath& stored, const char* folder, const std::vector<std::string>& searched,
                               const char* extension) {
    const CFilePath inFolder = FromStoredPluginPath(stored, folder, extension);
    // An absolute path does not depend on a folder, so searching the others would only test the
    // same file again.
    if (stored.IsAbsolute() || System::FileExists(inFolder.c_str()))
        return inFolder;
    for (const std::string& other : searched) {
        const CFilePath found = FromStoredPluginPath(stored, other.c_str(), extension);
        if (System::FileExists(found.c_str()))
            return found;
    }
    return inFolder;
}

} // namespace Quarx::Audio::PluginHost
