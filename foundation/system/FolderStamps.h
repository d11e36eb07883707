#pragma once

#include "foundation/core/CharString.h"

#include <cstdint>
#include <vector>

namespace Quarx::System {

/// [any] What a set of folders looked like when each was added: an entry made, removed or renamed in one of them, or a
/// folder replaced, made or removed, leaves the stamps out of date. A stamp is taken before the folder is listed, so
/// that a change made during the listing is seen at the next look. The system keeps a folder's time of change only to
/// a few milliseconds, or seconds on some disks, so a folder changed in the last `kUnsettledSeconds` is never current.
/// Calls must not overlap.
class CFolderStamps {
public:
    static constexpr int kUnsettledSeconds = 3;

    /// Follows links. A path that is no folder is stamped as missing.
    void Add(const char* path);
    void Clear() { m_stamps.clear(); }
    /// False without stamps.
    bool AreCurrent() const;

private:
    struct SStamp {
        Core::CCharString path;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t modified[2] = {}; ///< seconds and nanoseconds
        std::int64_t changed[2] = {};
        bool settled = false;
        bool operator==(const SStamp&) const = default;
    };

    static SStamp Take(const char* path);

    std::vector<SStamp> m_stamps;
};

} // namespace Quarx::System
