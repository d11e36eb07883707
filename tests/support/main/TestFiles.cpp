/*
 * Builds paths below the source and build trees, reads and writes whole files as bytes, and keeps
 * a temporary folder for as long as its object lives.
 */
#include "tests/support/main/TestFiles.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace Quarx::Testing {

std::string SourcePath(std::string_view relativePath) {
    return std::string(QUARX_SOURCE_DIR "/").append(relativePath);
}

std::string BuildPath(std::string_view relativePath) {
    return std::string(QUARX_BINARY_DIR "/").append(relativePath);
}

std::string ReadFile(const std::string& path) {
    std::ostringstream content;
    // A file that did not open adds nothing to the stream, which leaves the answer empty.
    content << std::ifstream(path, std::ios::binary).rdbuf();
    return content.str();
}

void WriteFile(const std::string& path, std::string_view content) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file;
    // Set before `open`, so that a failed open throws as well. The explicit `close` reports errors
    // of the last flush, which the destructor would swallow.
    file.exceptions(std::ios::failbit | std::ios::badbit);
    file.open(path, std::ios::binary);
    file << content;
    file.close();
}

CTemporaryFolder::CTemporaryFolder()
    : m_path(std::filesystem::temp_directory_path() / "quarx-test-XXXXXX"), m_owner(getpid()) {
    // `mkdtemp` replaces the X's in the string's own buffer, so `m_path` then holds the real name.
    if (!mkdtemp(m_path.data()))
        throw std::system_error(errno, std::generic_category(), m_path);
}

CTemporaryFolder::~CTemporaryFolder() {
    if (getpid() != m_owner)
        return;
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string CTemporaryFolder::Path(std::string_view relativePath) const {
    return (m_path + '/').append(relativePath);
}

std::string CTemporaryFolder::Write(std::string_view relativePath, std::string_view content) const {
    std::string path = Path(relativePath);
    // Also makes the folders in between, so "a/b.txt" works in an empty folder.
    WriteFile(path, content);
    return path;
}

} // namespace Quarx::Testing
