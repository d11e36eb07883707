/*
 * Detects changes in folders by stamping each one's identity and times, then taking fresh stamps
 * and comparing all fields. An unsettled stamp fails until the caller clears and adds again.
 */
#include "foundation/system/FolderStamps.h"

#include <ctime>
#include <sys/stat.h>

namespace Quarx::System {

void CFolderStamps::Add(const char* path) {
    m_stamps.push_back(Take(path));
}

bool CFolderStamps::AreCurrent() const {
    if (m_stamps.empty())
        return false;
    for (const SStamp& stamp : m_stamps) {
        if (!stamp.settled || Take(stamp.path) != stamp)
            return false;
    }
    return true;
}

CFolderStamps::SStamp CFolderStamps::Take(const char* path) {
    SStamp stamp;
    stamp.path = path;
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat status {};
    if (stat(path, &status) != 0 || !S_ISDIR(status.st_mode)) {
        // A missing folder keeps zeros and counts as settled, so it stays current until a folder
        // appears there.
        stamp.settled = true;
        return stamp;
    }
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.modified[0] = status.st_mtim.tv_sec;
    stamp.modified[1] = status.st_mtim.tv_nsec;
    stamp.changed[0] = status.st_ctim.tv_sec;
    stamp.changed[1] = status.st_ctim.tv_nsec;
    // Whole seconds are compared: a change 3 seconds ago is unsettled, 4 is settled.
    stamp.settled = now.tv_sec - status.st_mtim.tv_sec > kUnsettledSeconds;
    return stamp;
}

} // namespace Quarx::System
