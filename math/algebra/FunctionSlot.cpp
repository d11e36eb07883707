/*
 * Writes and reads the function in a slot together with its ownership holder, using the general
 * type serializers.
 */
#include "math/algebra/FunctionSlot.h"

#include "foundation/serialization/RuntimeDeSerializer.h"
#include "foundation/serialization/TypeSerializer.h"

namespace Quarx::Math {

// std::vector copies its elements on growth if moving them might throw. Copying a slot clones, so
// borrowed functions would be replaced by owned clones.
static_assert(std::is_nothrow_move_constructible_v<CFunctionSlot>, "A growing list must not clone its functions");

bool CFunctionSlot::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return Serialization::CTypeSerializer(Get()).SerializeTo(stream);
}

bool CFunctionSlot::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return Serialization::TOwnershipWithCloneTypeDeSerializer<IFunction>(m_holder).DeSerializeFrom(stream);
}

} // namespace Quarx::Math
