#pragma once

#include <xercesc/framework/MemoryManager.hpp>

#include <cstddef>

namespace Quarx::AppEngine::XmlLibrary {

/// Memory for one XML reader, of which it holds at most `limit` bytes at a time, so that a document whose entities
/// expand without end makes the reader fail instead of the process. For one reader, which must die first.
class CBoundedXmlMemory final : public xercesc::MemoryManager {
public:
    explicit CBoundedXmlMemory(std::size_t limit) : m_limit(limit) {}

    /// Throws the library's out-of-memory exception beyond the limit.
    void* allocate(XMLSize_t size) override;
    void deallocate(void* block) override;
    xercesc::MemoryManager* getExceptionMemoryManager() override;

    /// Whether the limit made an allocation fail.
    bool HasRefused() const { return m_refused; }

private:
    std::size_t m_limit;
    std::size_t m_used = 0;
    bool m_refused = false;
};

} // namespace Quarx::AppEngine::XmlLibrary
