/*
 * Stores and reads the two compositions, each as two named items, one for the outer function and
 * one for what supplies its argument.
 */
#include "math/algebra/Compositions.h"

#include "math/FunctionRegistration.h"

namespace Quarx::Math {

bool CConstantComposition::SerializeTo(Serialization::IWriteDataStream& stream) const {
    const bool written = m_function.Write(stream, "function");
    // The call stands left of &&, so the second item is written even when the first failed. Its
    // name differs from the field's, and reading must use the same one.
    return m_constant.Write(stream, "constFunction") && written;
}

// Neither composition calls MakeOwned after reading, so a member that falls back to its default
// goes on borrowing the shared object.
bool CConstantComposition::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    const bool read = m_function.Read(stream, "function");
    return m_constant.Read(stream, "constFunction") && read;
}

bool CBinaryFunctionComposition::SerializeTo(Serialization::IWriteDataStream& stream) const {
    const bool written = m_function.Write(stream, "function");
    return m_binaryFunction.Write(stream, "binaryFunction") && written;
}

bool CBinaryFunctionComposition::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    bool read = m_function.Read(stream, "function");
    read &= m_binaryFunction.Read(stream, "binaryFunction");
    return read || stream.HasChanged();
}

} // namespace Quarx::Math

QUARX_FUNCTION_CLASS(CConstantComposition, IConstant, "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}");
QUARX_FUNCTION_CLASS(CBinaryFunctionComposition, IBinaryFunction, "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}");
