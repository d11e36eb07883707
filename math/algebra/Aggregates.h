#pragma once

#include "foundation/core/Vector.h"
#include "math/FunctionsLibrary.h"
#include "math/algebra/FunctionSlot.h"

#include <vector>

namespace Quarx::Math {

template <class Interface>
class TNFunctionsAggregate;

/// A function made of a list of member functions. A slot may be empty. One flag says whether the aggregate owns all
/// members or borrows all; after copying or reading it owns them.
template <>
class TNFunctionsAggregate<IFunction> : public virtual IFunction, public virtual Containers::ICount {
public:
    explicit TNFunctionsAggregate(int count = 0, bool owned = false);
    TNFunctionsAggregate(const TNFunctionsAggregate& other);
    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    int GetCount() const final { return static_cast<int>(m_slots.size()); }

    /// Added slots are empty; the members of dropped slots are deleted when owned.
    void SetCount(int count) override;

    /// Null for an empty slot or an index that names none.
    const IFunction* GetFunction(int index) const;

    /// Does nothing, and so takes no ownership, for an index that names no slot.
    void SetFunction(int index, const IFunction* function);

    bool IsOwned() const { return m_owned; }

    /// Applies to the present members too.
    void SetOwned(bool owned);

    /// `Clone`, with the result still seen as an aggregate.
    virtual TNFunctionsAggregate* CloneAggregate() const = 0;

    IFunction* Clone() const final { return CloneAggregate(); }
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

protected:
    const std::vector<CFunctionSlot>& GetSlots() const { return m_slots; }

private:
    bool HasSlot(int index) const { return index >= 0 && index < GetCount(); }

    std::vector<CFunctionSlot> m_slots;
    bool m_owned;
};

using CFunctionsAggregate = TNFunctionsAggregate<IFunction>;

/// Applies the members in order, each to the result of the one before: the members g, f give f(g(x)).
class CFunctionsComposition final : public CFunctionsAggregate {
public:
    using CFunctionsAggregate::CFunctionsAggregate;

    double Evaluate(double x) const override;
    CFunctionsAggregate* CloneAggregate() const override { return new CFunctionsComposition(*this); }
    const char* GetTypeId() const override;
};

/// Folds the members' values from the left with `Sum`, `Difference`, `Product` or `Division`. An empty first slot
/// counts as 0 and other empty slots are skipped.
template <double (*F)(double, double)>
class TFunctionsOperation final : public CFunctionsAggregate {
public:
    using CFunctionsAggregate::CFunctionsAggregate;

    double Evaluate(double x) const override;
    CFunctionsAggregate* CloneAggregate() const override { return new TFunctionsOperation(*this); }
    const char* GetTypeId() const override;
};

/// A piecewise function. Ascending join points, one fewer than the slots, separate the pieces; a join point belongs to
/// the piece on its left. An empty piece gives 0.
class CJoinedFunctions final : public CFunctionsAggregate {
public:
    explicit CJoinedFunctions(int count = 0, bool owned = false);

    void SetCount(int count) override;

    /// An index that names no join point is ignored, and reads as 0.
    void SetJoinPoint(int index, double value);
    double GetJoinPoint(int index) const;

    double Evaluate(double x) const override;
    CFunctionsAggregate* CloneAggregate() const override { return new CJoinedFunctions(*this); }
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    bool HasJoinPoint(int index) const { return index >= 0 && index < GetCount() - 1; }
    void FitJoinPointsToSlots();

    std::vector<double> m_joinPoints;
};

} // namespace Quarx::Math
