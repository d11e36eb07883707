#include "foundation/runtime/DynamicObject.h"

#include "foundation/core/TextFunctions.h"

namespace Quarx::Runtime {

CDynamicObject::~CDynamicObject() {
    while (!interfaces_.empty()) {
        // Taken out first: the implementation may still query the others while it is destroyed.
        const auto holder = std::move(interfaces_.back().holder);
        interfaces_.pop_back();
    }
}

bool CDynamicObject::AddInterface(Core::IVoid* holder, const char* interfaceId) {
    std::unique_ptr<Core::IVoid> ownedHolder(holder);
    if (!holder || Core::SafeStrLen(interfaceId) == 0 || Find(interfaceId) != interfaces_.end())
        return false;
    interfaces_.push_back({interfaceId, std::move(ownedHolder)});
    return true;
}

void CDynamicObject::RemoveInterface(const char* interfaceId) {
    const auto found = Find(interfaceId);
    if (found == interfaces_.end())
        return;
    const auto holder = std::move(interfaces_.begin()[found - interfaces_.begin()].holder);
    interfaces_.erase(found);
}

void* CDynamicObject::GetInterface(const char* interfaceId) {
    return const_cast<void*>(CDynamicObject::GetConstInterface(interfaceId));
}

const void* CDynamicObject::GetConstInterface(const char* interfaceId) const {
    const auto found = Find(interfaceId);
    return found == interfaces_.end() ? nullptr : found->holder->GetConst();
}

CDynamicObject::Entries::const_iterator CDynamicObject::Find(const char* interfaceId) const {
    return std::ranges::find_if(interfaces_, [interfaceId](const Entry& entry) { return entry.id == interfaceId; });
}

} // namespace Quarx::Runtime
