/*
 * Counts the bytes that are in use against a limit, keeping each block's size in front of it
 * because `deallocate` is given only the pointer.
 */
#include "SkinEngine/parser/library/BoundedXmlMemory.h"

#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <new>

namespace Quarx::AppEngine::XmlLibrary {

namespace {

// Each block starts with its size, in a header that keeps the block after it aligned.
constexpr std::size_t kHeaderSize = alignof(std::max_align_t);

} // namespace

void* CBoundedXmlMemory::allocate(XMLSize_t size) {
    // `m_used` never exceeds `m_limit`, so this cannot wrap, as `m_used + size` could.
    if (size > m_limit - m_used) {
        m_refused = true;
        throw xercesc::OutOfMemoryException();
    }
    char* block = nullptr;
    try {
        block = static_cast<char*>(::operator new(size + kHeaderSize));
    } catch (const std::bad_alloc&) {
        throw xercesc::OutOfMemoryException();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    // Counted only once the block exists; the header is not counted.
    m_used += size;
    return block + kHeaderSize;
}

void CBoundedXmlMemory::deallocate(void* block) {
    if (!block)
        return;
    char* start = static_cast<char*>(block) - kHeaderSize;
    m_used -= *reinterpret_cast<std::size_t*>(start);
    ::operator delete(start);
}

// Exceptions take their memory outside the limit, so they can be made when it is reached.
xercesc::MemoryManager* CBoundedXmlMemory::getExceptionMemoryManager() {
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

} // namespace Quarx::AppEngine::XmlLibrary
