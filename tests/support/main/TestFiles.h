#pragma once

#include <string>
#include <string_view>

#include <sys/types.h>

namespace Quarx::Testing {

/// The absolute path of a file given from the root of the source tree.
std::string SourcePath(std::string_view relativePath);

/// The absolute path of a file given from the root of the build tree.
std::string BuildPath(std::string_view relativePath);

/// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);

/// Writes the file, and makes the folders that lead to it.
void WriteFile(const std::string& path, std::string_view content);

/// A new, empty folder that is removed with all that it holds, by the process that made it: a death test's forked
/// child that ends through `exit` leaves its parent's folders alone.
class CTemporaryFolder {
public:
    CTemporaryFolder();
    ~CTemporaryFolder();
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

    /// Without a trailing slash.
    const std::string& Path() const { return m_path; }
    std::string Path(std::string_view relativePath) const;

    /// Writes a file below the folder and answers its path.
    std::string Write(std::string_view relativePath, std::string_view content) const;

private:
    std::string m_path;
    pid_t m_owner;
};

} // namespace Quarx::Testing
