/*
 * Collects skin files into a tree of at most two levels. ScanSkinFolder and ScanSubFolder call
 * each other, and the recursion ends because the inner scan runs with `descend` off.
 */
#include "plugin-gui/skins/SkinFolder.h"

#include "foundation/system/DirectoryWalker.h"
#include "foundation/system/Files.h"

namespace Quarx::Audio::Plugin {
namespace {

// Capitalizes a first letter from 'a' to 'z' and leaves anything else alone: "dark.xml" gives
// "Dark".
Core::CCharString MakeLabel(const System::CFilePath& path) {
    Core::CCharString label = path.GetFileNameWithoutExtension();
    if (char* first = label.GetBuffer(); first && *first >= 'a' && *first <= 'z')
        *first = static_cast<char>(*first - 'a' + 'A');
    return label;
}

// A folder "dark" holding only "main.xml" becomes one file labelled "Dark" in the parent; with two
// skins it becomes a sub-folder "Dark". One without skins adds nothing and counts 0.
int ScanSubFolder(SkinFolder& parent, const System::CFilePath& path) {
    SkinFolder folder(MakeLabel(path));
    const int count = ScanSkinFolder(folder, path, false);
    if (count == 1)
        parent.EditFiles().Append({.label = folder.GetName(), .path = folder.GetFiles()[0].path});
    else if (count > 1)
        parent.EditSubFolders().Append(folder);
    return count;
}

} // namespace

int ScanSkinFolder(SkinFolder& folder, const char* path, bool descend) {
    int count = 0;
    System::CDirectoryWalker walker(path);
    for (walker.First(); !walker.IsEnd(); walker.Next()) {
        if (walker.IsDotEntry())
            continue;
        System::CFilePath entry = path;
        entry.Append(walker.GetValue());
        if (descend && System::IsDirectory(entry)) {
            count += ScanSubFolder(folder, entry);
        } else if (entry.GetExtension() == ".xml") {
            folder.EditFiles().Append({.label = MakeLabel(entry), .path = entry});
            ++count;
        }
    }
    return count;
}

} // namespace Quarx::Audio::Plugin
