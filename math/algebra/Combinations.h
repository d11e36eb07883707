/*
 * Declares combinations of two constants, functions or binary functions. The shared template holds
 * and stores the members; each final class inherits its constructors and supplies evaluation,
 * cloning and type id for one interface.
 */
#pragma once

#include "math/algebra/Member.h"

namespace Quarx::Math {

/// Two members, both evaluated at the combination's own arguments, whose values a binary function combines.
/// A null member is the default of its kind. After copying or reading, a combination owns all three.
template <class Interface>
class TNFunctionsCombination : public virtual Interface {
public:
    // Three nulls make the members borrow their shared defaults, so a new object can be evaluated
    // at once: a CFunctionsCombination at 4 averages 4 and 4 and gives 4.
    TNFunctionsCombination() : TNFunctionsCombination(nullptr, nullptr, nullptr, false) {}
    // The one flag covers all three pointers. With true they must be different objects, or one
    // would be deleted twice; with false they must stay alive while the combination uses them.
    TNFunctionsCombination(const Interface* func1, const Interface* func2, const IBinaryFunction* combineFunction,
                           bool owned)
        : m_func1(func1, owned), m_func2(func2, owned), m_combineFunction(combineFunction, owned) {}

    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

protected:
    // Never empty, so the evaluations dereference these members without a null check.
    TMember<Interface> m_func1;
    TMember<Interface> m_func2;
    TMember<IBinaryFunction> m_combineFunction;
};

class CConstantsCombination final : public TNFunctionsCombination<IConstant> {
public:
    using TNFunctionsCombination::TNFunctionsCombination;

    double GetValue() const override;
    // The implicit copy constructor copies the three members, and each copy owns a clone, so the
    // result does not depend on objects that this one borrows.
    IConstant* Clone() const override { return new CConstantsCombination(*this); }
    const char* GetTypeId() const override;
};

class CFunctionsCombination final : public TNFunctionsCombination<IFunction> {
public:
    using TNFunctionsCombination::TNFunctionsCombination;

    double Evaluate(double x) const override;
    IFunction* Clone() const override { return new CFunctionsCombination(*this); }
    const char* GetTypeId() const override;
};

class CBinaryFunctionsCombination final : public TNFunctionsCombination<IBinaryFunction> {
public:
    using TNFunctionsCombination::TNFunctionsCombination;

    double Evaluate(double x, double y) const override;
    IBinaryFunction* Clone() const override { return new CBinaryFunctionsCombination(*this); }
    const char* GetTypeId() const override;
};

} // namespace Quarx::Math
