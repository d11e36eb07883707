/*
 * Gives a target one file in a private folder, rewritten for each input and removed with the
 * object.
 */
#include "tests/fuzz/targets/ScratchFile.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace Quarx::Fuzzing {

CScratchFile::CScratchFile(const std::string& name) {
    // An empty TMPDIR counts as unset.
    const char* const temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/quarx-fuzz-XXXXXX";
    // mkdtemp replaces the X's in place, so the pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("no temporary folder");
    m_folder = pattern;
    m_path = m_folder + "/" + name;
}

CScratchFile::~CScratchFile() {
    // The file goes first, as rmdir removes only an empty folder.
    std::remove(m_path.c_str());
    rmdir(m_folder.c_str());
}

void CScratchFile::Write(std::span<const uint8_t> content) const {
    // Mode "wb" truncates, so a short input keeps no tail of a longer one.
    FILE* const file = std::fopen(m_path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("the scratch file cannot be written");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
}

} // namespace Quarx::Fuzzing
