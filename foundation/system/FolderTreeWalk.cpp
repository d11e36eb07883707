/*
 * Walks a tree depth first and reports it to a visitor, with one walker object per call holding
 * the reached folders, the entry count and the stop flag. Walk and Descend call each other, and a
 * stop ends the loops at all levels while each entered folder is still left.
 */
#include "foundation/system/FolderTreeWalk.h"

#include "foundation/system/DirectoryWalker.h"

#include <set>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace Quarx::System {
namespace {

using SFolderIdentity = std::pair<dev_t, ino_t>;

class CFolderTreeWalk {
public:
    CFolderTreeWalk(IFolderTreeVisitor& visitor, const SFolderTreeBounds& bounds)
        : m_visitor(visitor), m_bounds(bounds) {}

    bool Run(const char* root) {
        struct stat status {};
        // Marking the root as reached keeps a link back to it from being walked again. A root that
        // is no folder visits nothing and still answers true.
        if (stat(root, &status) == 0 && S_ISDIR(status.st_mode) && Reach(status))
            Walk(CFilePath(root), 0);
        return !m_stopped;
    }

private:
    /// False for a folder reached before.
    bool Reach(const struct stat& status) { return m_reached.emplace(status.st_dev, status.st_ino).second; }

    void Walk(const CFilePath& folder, int depth) {
        std::vector<CFilePath> files;
        CDirectoryWalker entries(folder);
        for (entries.First(); !entries.IsEnd() && !m_stopped; entries.Next()) {
            if (entries.IsDotEntry() || (m_bounds.skipHidden && entries.GetValue()[0] == '.'))
                continue;
            // With a bound of 100, the 101st name stops the walk; skipped names are not counted.
            if (m_bounds.mostEntries > 0 && ++m_entries > m_bounds.mostEntries) {
                m_stopped = true;
                break;
            }
            CFilePath path = folder;
            path.Append(entries.GetValue());
            struct stat status {};
            const bool isFolder = stat(path, &status) == 0 && S_ISDIR(status.st_mode);
            // Depth is tested before Reach, so a folder met too deep is not marked and can still
            // be walked from a shallower link.
            if (!isFolder)
                files.push_back(path);
            else
                Descend(path, depth + 1, depth < m_bounds.deepest && Reach(status));
        }
        // Files wait until the sub-folders are done; those gathered before a stop are still
        // visited.
        for (const CFilePath& file : files)
            m_visitor.VisitFile(file);
    }

    void Descend(const CFilePath& folder, int depth, bool walked) {
        m_visitor.EnterFolder(folder);
        if (walked)
            Walk(folder, depth);
        m_visitor.LeaveFolder();
    }

    IFolderTreeVisitor& m_visitor;
    const SFolderTreeBounds m_bounds;
    std::set<SFolderIdentity> m_reached;
    int m_entries = 0;
    bool m_stopped = false;
};

} // namespace

bool WalkFolderTree(const char* root, IFolderTreeVisitor& visitor, const SFolderTreeBounds& bounds) {
    return root && CFolderTreeWalk(visitor, bounds).Run(root);
}

} // namespace Quarx::System
