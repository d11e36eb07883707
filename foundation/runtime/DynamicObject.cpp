/*
 * Keeps a small list of interface entries, each with an id, its hash and either an owning holder
 * or a borrowed pointer. Additions pass through `CanAdd`, and every look-up through `Find`, so an
 * id occurs at most once. Removal detaches the holder from the list before the implementation is
 * destroyed, which keeps the list consistent if that destructor queries the object.
 */
#include "foundation/runtime/DynamicObject.h"

#include "foundation/core/TextFunctions.h"
#include "foundation/core/TextHash.h"

#include <cstring>

namespace Quarx::Runtime {
namespace {

std::uint32_t HashId(const char* interfaceId) {
    return static_cast<std::uint32_t>(CoreUtilities::CCharHash()(interfaceId));
}

} // namespace

CDynamicObject::~CDynamicObject() {
    while (!m_interfaces.empty()) {
        // Taken out first: the implementation may still query the others while it is destroyed.
        const auto holder = std::move(m_interfaces.back().holder);
        // The entry is gone before `holder` dies at the end of the loop body, so a query for its
        // own id then gets null.
        m_interfaces.pop_back();
    }
}

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceId) {
    // Owned from the start, so that each early return destroys the holder.
    std::unique_ptr<Core::IVoid> ownedHolder(holder);
    if (!holder || !CanAdd(interfaceId))
        return false;
    const size_t size = std::strlen(interfaceId) + 1;
    auto copiedId = std::make_unique_for_overwrite<char[]>(size);
    std::memcpy(copiedId.get(), interfaceId, size);
    m_interfaces.emplace_back(HashId(interfaceId), copiedId.get(), true, nullptr, std::move(ownedHolder));
    // Released only once the entry exists: if the list fails to grow, `copiedId` still frees the
    // text.
    copiedId.release();
    return true;
}

bool CDynamicObject::AddBorrowedInterface(const void* implementation, const char* interfaceId) {
    if (!CanAdd(interfaceId))
        return false;
    m_interfaces.emplace_back(HashId(interfaceId), interfaceId, false, implementation, nullptr);
    return true;
}

// Erasing from the vector shifts later entries down through this operator. The old text is freed
// first, and clearing the other's flag leaves one entry to free the text that both now point to.
CDynamicObject::Entry& CDynamicObject::Entry::operator=(Entry&& other) noexcept {
    if (this == &other)
        return *this;
    FreeId();
    hash = other.hash;
    copiedId = std::exchange(other.copiedId, false);
    id = other.id;
    borrowed = other.borrowed;
    holder = std::move(other.holder);
    return *this;
}

void CDynamicObject::Entry::FreeId() {
    if (std::exchange(copiedId, false))
        delete[] id;
}

bool CDynamicObject::CanAdd(const char* interfaceId) const {
    return Core::SafeStrLen(interfaceId) != 0 && Find(interfaceId) == m_interfaces.end();
}

void CDynamicObject::RemoveInterface(const char* interfaceId) {
    const auto found = Find(interfaceId);
    if (found == m_interfaces.end())
        return;
    // Indexing from `begin()` turns the const iterator into a mutable entry. The holder outlives
    // the erasure, so the implementation is not destroyed while entries are being shifted.
    const auto holder = std::move(m_interfaces.begin()[found - m_interfaces.begin()].holder);
    m_interfaces.erase(found);
}

void* CDynamicObject::GetInterface(const char* interfaceId) {
    return const_cast<void*>(CDynamicObject::GetConstInterface(interfaceId));
}

const void* CDynamicObject::GetConstInterface(const char* interfaceId) const {
    const auto found = Find(interfaceId);
    return found == m_interfaces.end() ? nullptr : found->GetImplementation();
}

CDynamicObject::Entries::const_iterator CDynamicObject::Find(const char* interfaceId) const {
    if (!interfaceId || m_interfaces.empty())
        return m_interfaces.end();
    const std::uint32_t hash = HashId(interfaceId);
    return std::ranges::find_if(m_interfaces, [interfaceId, hash](const Entry& entry) {
        // The text comparison decides between different ids that share a hash.
        return entry.hash == hash && std::strcmp(entry.id, interfaceId) == 0;
    });
}

} // namespace Quarx::Runtime
