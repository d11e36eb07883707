#pragma once

#include <typeinfo>

namespace Quarx::Core {

/// The object when it is exactly of the class `Exact`, else null: a derived class may hold more or behave otherwise.
template <class Exact, class Base>
const Exact* AsExactly(const Base& object) {
    if (typeid(object) != typeid(Exact))
        return nullptr;
    // The complete object is an `Exact`, so its address is the answer, with no search through the bases.
    return static_cast<const Exact*>(dynamic_cast<const void*>(&object));
}

/// Copy-assigns `other` to `object` when both are exactly of the class `Exact`, and answers whether it did; otherwise
/// leaves `object` as it was. Neither allocates nor frees beyond what the assignment itself does.
template <class Exact, class Base>
bool AssignExactly(Exact& object, const Base& other) {
    const Exact* const same = AsExactly<Exact>(other);
    if (same == nullptr || typeid(object) != typeid(Exact))
        return false;
    object = *same;
    return true;
}

} // namespace Quarx::Core
