/*
 * Counts references to an object, or leaves that to its outer object when it has one, and keeps a
 * global count of live objects.
 */
#include "rtas-library/Unknown.h"

#include <atomic>

namespace DOA {
namespace {

std::atomic<int32_t> liveObjects = 0;

} // namespace

CUnknown::CUnknown(CUnknown* outer) : m_outer(outer ? outer : this) {
    ++liveObjects;
}

CUnknown::~CUnknown() {
    --liveObjects;
}

Result CUnknown::QueryInterface(InterfaceID id, void** answer) {
    *answer = m_outer->FindInterface(id);
    if (!*answer)
        return kErrorNotSupported;
    AddRef();
    return kNoError;
}

int32_t CUnknown::NonDelegatingRelease() {
    // Copied first, because the member no longer exists after the delete.
    const int32_t references = --m_references;
    if (references == 0)
        delete this;
    return references;
}

int32_t CUnknown::GetLiveObjectCount() {
    return liveObjects;
}

void* CUnknown::FindInterface(InterfaceID id) {
    return id == IUnknown::kID ? static_cast<IUnknown*>(this) : nullptr;
}

} // namespace DOA
