#pragma once

#include "foundation/system/FilePath.h"

namespace Quarx::System {

/// How far a walk through a tree of folders that comes from outside may go.
struct SFolderTreeBounds {
    /// Levels of folders below the first one that are walked; those of the next level are met empty.
    int deepest = 0;
    /// Names looked at in all folders together, after which the walk stops; 0 for no bound.
    int mostEntries = 0;
    /// Names that begin with a dot are left out.
    bool skipHidden = false;
};

/// What a walk meets. Each folder gives, in byte order of the names, its sub-folders first, each walked whole before
/// the next, and then its other entries. Links are followed.
class IFolderTreeVisitor {
public:
    virtual ~IFolderTreeVisitor() = default;
    /// Each is followed by one `LeaveFolder`.
    virtual void EnterFolder(const CFilePath& path) = 0;
    virtual void LeaveFolder() = 0;
    virtual void VisitFile(const CFilePath& path) = 0;
};

/// [any] Walks the folders below `root`, which is not visited itself. A folder that the walk has already reached, by
/// its device and inode, is met empty wherever a link leads to it again, so each is walked once, however links loop.
/// Answers false when the bound of entries stopped the walk. The visitor is called on it.
bool WalkFolderTree(const char* root, IFolderTreeVisitor& visitor, const SFolderTreeBounds& bounds);

} // namespace Quarx::System
