/*
 * Implements functions made of a list of slots: chained, folded with a binary operation, or joined
 * piecewise. The base class keeps and stores the slots and their ownership flag; the derived
 * classes add an Evaluate that copes with empty slots. A change to the list must keep two things
 * in step: the flag with the slots' real ownership and, for joined functions, the number of join
 * points with the number of slots.
 */
#include "math/algebra/Aggregates.h"

#include "foundation/serialization/VectorSerializers.h"
#include "math/FunctionRegistration.h"

#include <algorithm>

namespace Quarx::Math {

using Serialization::ReadVector;
using Serialization::WriteVector;

// A negative count gives an empty list; passed on as it is, it would convert to a huge unsigned
// size.
CFunctionsAggregate::TNFunctionsAggregate(int count, bool owned) : m_slots(std::max(count, 0)), m_owned(owned) {
}

// Copying a slot clones its function, so the new list owns its members even when the source only
// borrowed them, and the flag must be true to match.
CFunctionsAggregate::TNFunctionsAggregate(const TNFunctionsAggregate& other) : m_slots(other.m_slots), m_owned(true) {
}

void CFunctionsAggregate::SetCount(int count) {
    m_slots.resize(std::max(count, 0));
}

const IFunction* CFunctionsAggregate::GetFunction(int index) const {
    return HasSlot(index) ? m_slots[index].Get() : nullptr;
}

void CFunctionsAggregate::SetFunction(int index, const IFunction* function) {
    if (HasSlot(index))
        m_slots[index].Set(function, m_owned);
}

void CFunctionsAggregate::SetOwned(bool owned) {
    m_owned = owned;
    // Handing a slot its own function changes only the ownership, since Set deletes nothing when
    // the pointer stays the same. After false, deleting the members is the caller's task; after
    // true, the list deletes objects it had borrowed.
    for (CFunctionSlot& slot : m_slots)
        slot.Set(slot.Get(), owned);
}

bool CFunctionsAggregate::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return WriteVector(stream, "functions", m_slots, "item");
}

bool CFunctionsAggregate::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    // An undo difference leaves out an unchanged count, so the list reads as failed although its items were updated.
    if (!ReadVector(stream, "functions", m_slots, "item") && !stream.HasChanged()) {
        m_slots.clear();
        return false;
    }
    // An undo difference may leave borrowed functions in place; cloning them lets the one flag
    // hold for all slots.
    for (CFunctionSlot& slot : m_slots)
        slot.MakeOwned();
    m_owned = true;
    return true;
}

// A list with no functions returns x itself. A member that doubles, followed by one that adds 1,
// takes 3 to 6 and then to 7.
double CFunctionsComposition::Evaluate(double x) const {
    for (const CFunctionSlot& slot : GetSlots()) {
        if (const IFunction* function = slot.Get())
            x = function->Evaluate(x);
    }
    return x;
}

template <double (*F)(double, double)>
double TFunctionsOperation<F>::Evaluate(double x) const {
    // GetFunction also answers null when there are no slots, so an empty list gives 0. Member
    // values 10, 3 and 2 give F(F(10, 3), 2).
    const IFunction* first = GetFunction(0);
    double result = first ? first->Evaluate(x) : 0;
    for (int index = 1; index < GetCount(); ++index) {
        if (const IFunction* function = GetFunction(index))
            result = F(result, function->Evaluate(x));
    }
    return result;
}

template <double (*F)(double, double)>
const char* TFunctionsOperation<F>::GetTypeId() const {
    return Runtime::TypeId<TFunctionsOperation>();
}

// HasJoinPoint tests the slot count, not the size of m_joinPoints, so the vector must be fitted
// whenever the slots change, or an access could run past its end.
CJoinedFunctions::CJoinedFunctions(int count, bool owned) : CFunctionsAggregate(count, owned) {
    FitJoinPointsToSlots();
}

void CJoinedFunctions::SetCount(int count) {
    CFunctionsAggregate::SetCount(count);
    FitJoinPointsToSlots();
}

void CJoinedFunctions::SetJoinPoint(int index, double value) {
    if (HasJoinPoint(index))
        m_joinPoints[index] = value;
}

double CJoinedFunctions::GetJoinPoint(int index) const {
    return HasJoinPoint(index) ? m_joinPoints[index] : 0;
}

double CJoinedFunctions::Evaluate(double x) const {
    // The number of points passed is the index of the piece. With points 0 and 10, x = 10 stops at
    // the second point and picks slot 1, while 11 passes both and picks slot 2. A NaN is above no
    // point and picks slot 0.
    const auto end = std::ranges::find_if_not(m_joinPoints, [x](double point) { return x > point; });
    const IFunction* piece = GetFunction(static_cast<int>(end - m_joinPoints.begin()));
    return piece ? piece->Evaluate(x) : 0;
}

bool CJoinedFunctions::SerializeTo(Serialization::IWriteDataStream& stream) const {
    const bool written = CFunctionsAggregate::SerializeTo(stream);
    return WriteVector(stream, "joinPoints", m_joinPoints, "item") && written;
}

bool CJoinedFunctions::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    const bool read = CFunctionsAggregate::DeSerializeFrom(stream);
    // The join points are optional in a document.
    ReadVector(stream, "joinPoints", m_joinPoints, "item");
    // The base class fills or clears the slots without calling SetCount, so the points must be
    // fitted here, also after a failed read.
    FitJoinPointsToSlots();
    return read;
}

// 4 slots need 3 points; 1 slot and 0 slots both need none. Added points are 0.
void CJoinedFunctions::FitJoinPointsToSlots() {
    m_joinPoints.resize(std::max(GetCount() - 1, 0));
}

} // namespace Quarx::Math

// Takes the type name separately because it does not follow from the function's name: Division
// goes with CFunctionsRatio.
#define QUARX_OPERATION(Name, typeName, id)                                                                            \
    QUARX_FUNCTION_TEMPLATE(TFunctionsOperation<&Quarx::Math::FunctionsLibrary::Name>, IFunction, typeName, id)

QUARX_OPERATION(Sum, "CFunctionsSum", "{B8280134-87FF-44ae-809E-1B645160B214}");
QUARX_OPERATION(Difference, "CFunctionsDiff", "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}");
QUARX_OPERATION(Product, "CFunctionsProduct", "{3D5E106B-C306-476c-8817-24E755168A5C}");
QUARX_OPERATION(Division, "CFunctionsRatio", "{41B8F3B2-540C-4c85-B874-FFA435C71129}");
QUARX_FUNCTION_CLASS(CFunctionsComposition, IFunction, "{C6B18AB7-10C4-46c3-975E-91255060ECA9}");
QUARX_FUNCTION_CLASS(CJoinedFunctions, IFunction, "{FEC6B81A-965B-4a54-81E8-17EE06F6E35E}");
