/*
 * Reads all names of a folder at once into a sorted vector and then walks that copy, so later
 * changes to the folder don't show until the next `First`. `First` must run before there is a
 * value.
 */
#include "foundation/system/DirectoryWalker.h"

#include <algorithm>
#include <dirent.h>
#include <memory>

namespace Quarx::System {

void CDirectoryWalker::First() {
    Stop();
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(m_path), &closedir);
    if (!directory)
        return;
    while (const dirent* entry = readdir(directory.get()))
        m_remaining.emplace_back(entry->d_name);
    // Sorting through reverse iterators puts the smallest name last: b, a, c is stored as c, b, a.
    // `Next` then only pops the back.
    std::sort(m_remaining.rbegin(), m_remaining.rend());
}

void CDirectoryWalker::Next() {
    if (!IsEnd())
        m_remaining.pop_back();
}

const char* CDirectoryWalker::GetValue() const {
    return IsEnd() ? nullptr : m_remaining.back().GetString();
}

bool CDirectoryWalker::IsDotEntry() const {
    return !IsEnd() && (m_remaining.back() == "." || m_remaining.back() == "..");
}

} // namespace Quarx::System
