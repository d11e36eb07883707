/*
 * Stores the number behind the three constant classes as a single item, with one template body
 * serving all three interfaces.
 */
#include "math/algebra/Constants.h"

#include "math/FunctionRegistration.h"
#include "math/StoredItems.h"

namespace Quarx::Math {

template <class Interface>
bool TStoredValue<Interface>::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return stream.WriteDouble("value", m_value);
}

template <class Interface>
bool TStoredValue<Interface>::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    // If the item is missing from a full document, the value becomes 0 and the answer is false. In
    // an undo difference, a value of 5 stays 5 and the answer is true.
    return ReadOrZero(stream, "value", m_value) || stream.HasChanged();
}

template class TStoredValue<IConstant>;
template class TStoredValue<IFunction>;
template class TStoredValue<IBinaryFunction>;

} // namespace Quarx::Math

QUARX_FUNCTION_CLASS(CConstant, IConstant, "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}");
QUARX_FUNCTION_CLASS(CConstantFunction, IFunction, "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}");
QUARX_FUNCTION_CLASS(CConstantBinaryFunction, IBinaryFunction, "{D21815E0-885C-4996-B493-90E08E953055}");
