#pragma once

#include "foundation/core/Folder.h"

namespace Quarx::Audio::Plugin {

struct SkinFile {
    Core::CCharString label;
    Core::CCharString path;
};

using SkinFolder = Containers::Folder<SkinFile>;

/// Adds the ".xml" files at the path to the folder, and answers how many it found. With `descend` it looks one level
/// deeper too: a sub-folder with several skins stays a folder, and one with a single skin lends that its name.
int ScanSkinFolder(SkinFolder& folder, const char* path, bool descend);

} // namespace Quarx::Audio::Plugin
