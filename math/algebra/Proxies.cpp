/*
 * Stores function and binary function proxies, each as the single item "value" that holds the
 * function behind it.
 */
#include "math/algebra/Proxies.h"

#include "math/FunctionRegistration.h"

namespace Quarx::Math {

template <class Interface>
bool TProxy<Interface>::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return m_function.Write(stream, "value");
}

template <class Interface>
bool TProxy<Interface>::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    // An undo difference leaves the item out when it did not change, so a failed read there still
    // counts as success.
    return m_function.Read(stream, "value") || stream.HasChanged();
}

template class TProxy<IFunction>;
template class TProxy<IBinaryFunction>;

} // namespace Quarx::Math

QUARX_FUNCTION_CLASS(CFunctionProxy, IFunction, "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}");
QUARX_FUNCTION_CLASS(CBinaryFunctionProxy, IBinaryFunction, "{3F409A8F-20F5-4531-80DA-99441215C125}");
