#pragma once

#include "foundation/core/CharString.h"
#include "foundation/core/Iterator.h"

#include <vector>

namespace Quarx::System {

/// Walks the names in a folder in byte order, "." and ".." included. A folder that cannot be opened has none.
class CDirectoryWalker : public virtual Containers::IConstValueIterator<const char*> {
public:
    explicit CDirectoryWalker(const char* path) : m_path(path) {}
    /// Copies the path, not the walk.
    CDirectoryWalker(const CDirectoryWalker& other) : CDirectoryWalker(other.m_path.GetString()) {}
    CDirectoryWalker& operator=(const CDirectoryWalker&) = delete;

    /// Reads the folder as it is now.
    void First() override;
    void Next() override;
    bool IsEnd() const override { return m_remaining.empty(); }

    /// Valid until the walk moves; null at its end.
    const char* GetValue() const override;

    /// True at "." and "..".
    bool IsDotEntry() const;

    void Stop() override { m_remaining.clear(); }

private:
    Core::CCharString m_path;
    std::vector<Core::CCharString> m_remaining; ///< The current name is the last.
};

} // namespace Quarx::System
