#pragma once

#include "script/jit/JitUnwindTable.h"

#include <memory>
#include <optional>

namespace Quarx::AngelScriptEngine::Jit {

/// A mapping that is readable, writable and executable, and is filled from its start. The functions that have code
/// in it share it, and the last of them to go unmaps it.
class JitCodePage {
public:
    using Ptr = std::shared_ptr<JitCodePage>;

    static constexpr size_t kStandardSize = 0x3FFFC;

    /// The system may place it near the hint. Throws a `JitError` when there is no memory.
    JitCodePage(size_t size, const void* hint);
    ~JitCodePage();

    uint8_t* GetAddress() const { return m_address; }
    uint8_t* GetEnd() const { return m_address + m_capacity; }
    uint8_t* GetFreeAddress() const { return m_address + m_used; }
    size_t GetCapacity() const { return m_capacity; }
    size_t GetRoom() const { return m_capacity - m_used; }
    bool Contains(const void* address) const { return GetOffset(address) < m_capacity; }

    /// Everything before the position is finished code. Ignores a position outside the free part.
    void MarkUsed(const uint8_t* position);

    /// Takes away the right to write.
    void MakeExecutable();
    bool IsFinal() const { return m_isFinal; }

    /// Replaces a word of finished code, also in a final page.
    void Patch(uint8_t* place, uint32_t value);

private:
    size_t GetOffset(const void* address) const;

    size_t m_capacity;
    uint8_t* m_address;
    size_t m_used = 0;
    bool m_isFinal = false;
    std::optional<JitUnwindTable> m_unwindTable;
};

} // namespace Quarx::AngelScriptEngine::Jit
