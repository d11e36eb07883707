#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Quarx::Testing {

/// [main] Puts back, when it goes, what the display's clipboard held when it came, if anything changed it in between,
/// so that no test finds what an earlier one copied.
class CKeptClipboard {
public:
    CKeptClipboard();
    ~CKeptClipboard();
    CKeptClipboard(const CKeptClipboard&) = delete;
    CKeptClipboard& operator=(const CKeptClipboard&) = delete;

private:
    /// Each format with its bytes.
    std::vector<std::pair<std::string, std::string>> m_content;
    int m_changeCount;
};

} // namespace Quarx::Testing
