#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Quarx::Fuzzing {

/// A file of the process's own in the temporary folder, for readers that take a path. Removed on destruction.
class CScratchFile {
public:
    /// The name's extension is kept, since readers choose by it.
    explicit CScratchFile(const std::string& name);
    ~CScratchFile();
    CScratchFile(const CScratchFile&) = delete;
    CScratchFile& operator=(const CScratchFile&) = delete;

    /// Replaces the content.
    void Write(std::span<const uint8_t> content) const;

    const char* GetPath() const { return m_path.c_str(); }

private:
    std::string m_folder;
    std::string m_path;
};

} // namespace Quarx::Fuzzing
