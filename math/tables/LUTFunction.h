#pragma once

#include "foundation/core/ExactClass.h"
#include "math/Function.h"
#include "math/tables/LookupTable.h"

// Lookup tables as persistent curves. The instances that exist are those registered in the source file.

namespace Quarx::Math {

template <class Table>
class TLUTFunction : public virtual IFunction {
public:
    Table& GetTable() { return m_table; }
    const Table& GetTable() const { return m_table; }

    double Evaluate(double x) const override { return m_table.Evaluate(x); }
    IFunction* Clone() const override { return new TLUTFunction(*this); }
    bool CopyFrom(const IFunction& other) override { return Core::AssignExactly(*this, other); }
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    Table m_table;
};

/// A table read as a ring of period count - 1 that starts at an offset. The positions from the current index up to the
/// limit are valid, all of them when the two are equal; the others give the value at the current index.
template <class Table>
class TCircularLUTFunction final : public virtual IFunction, public virtual Containers::ICount {
public:
    explicit TCircularLUTFunction(int count = 0) { SetCount(count); }

    int GetCount() const override { return m_count; }
    void SetCount(int count) override;

    double Evaluate(double x) const override;
    IFunction* Clone() const override { return new TCircularLUTFunction(*this); }
    bool CopyFrom(const IFunction& other) override { return Core::AssignExactly(*this, other); }
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    using Sample = typename Table::Sample;

    bool IsInWindow(Sample position) const;

    TLUTFunction<Table> m_function;
    int m_offset = 0;
    int m_currentIndex = 0;
    int m_count = 0;
    int m_limit = 0;
};

/// The circular form of older documents: an offset in units of x, and one wrap of the range.
template <class Table>
class TDeprecatedCircularLUTFunction final : public TLUTFunction<Table> {
public:
    double Evaluate(double x) const override;
    IFunction* Clone() const override { return new TDeprecatedCircularLUTFunction(*this); }
    bool CopyFrom(const IFunction& other) override { return Core::AssignExactly(*this, other); }
    const char* GetTypeId() const override;
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream) override;

private:
    float m_offsetValue = 0;
};

} // namespace Quarx::Math
