/*
 * Stores and evaluates two members joined by a binary function. The template handles the three
 * stored items for all interfaces; the final classes add the evaluation, which passes the same
 * arguments to both members and their results to m_combineFunction.
 */
#include "math/algebra/Combinations.h"

#include "math/FunctionRegistration.h"

namespace Quarx::Math {

template <class Interface>
bool TNFunctionsCombination<Interface>::SerializeTo(Serialization::IWriteDataStream& stream) const {
    // &= does not short-circuit, so all three items are written even after one fails.
    bool written = m_func1.Write(stream, "func1");
    written &= m_func2.Write(stream, "func2");
    written &= m_combineFunction.Write(stream, "combineFunction");
    return written;
}

template <class Interface>
bool TNFunctionsCombination<Interface>::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    bool read = m_func1.Read(stream, "func1");
    read &= m_func2.Read(stream, "func2");
    read &= m_combineFunction.Read(stream, "combineFunction");
    // Must follow the reads: Read may put in a borrowed default, and an undo difference may leave
    // a borrowed object in place.
    m_func1.MakeOwned();
    m_func2.MakeOwned();
    m_combineFunction.MakeOwned();
    return read || stream.HasChanged();
}

template class TNFunctionsCombination<IConstant>;
template class TNFunctionsCombination<IFunction>;
template class TNFunctionsCombination<IBinaryFunction>;

double CConstantsCombination::GetValue() const {
    // C++ does not fix the order in which arguments are evaluated; a statement of its own makes
    // m_func1 run first. Values 2 and 6 under the default average give 4.
    const double first = m_func1->GetValue();
    return m_combineFunction->Evaluate(first, m_func2->GetValue());
}

double CFunctionsCombination::Evaluate(double x) const {
    const double first = m_func1->Evaluate(x);
    return m_combineFunction->Evaluate(first, m_func2->Evaluate(x));
}

double CBinaryFunctionsCombination::Evaluate(double x, double y) const {
    const double first = m_func1->Evaluate(x, y);
    return m_combineFunction->Evaluate(first, m_func2->Evaluate(x, y));
}

} // namespace Quarx::Math

QUARX_FUNCTION_CLASS(CConstantsCombination, IConstant, "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}");
QUARX_FUNCTION_CLASS(CFunctionsCombination, IFunction, "{FA439331-DF20-4e00-8922-1FEEE83F9B39}");
QUARX_FUNCTION_CLASS(CBinaryFunctionsCombination, IBinaryFunction, "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}");
