/*
 * Evaluates lookup tables as curves and stores them in documents. The plain form passes x to its
 * table, while the circular form turns x into a table position, adds an offset, wraps it and tests
 * it against a window of valid positions before interpolating. The deprecated form shifts x itself
 * and wraps it by the table's range. The template members are defined here rather than in the
 * header, so a table type can be used elsewhere only if it is registered at the end.
 */
#include "math/tables/LUTFunction.h"

#include "math/FunctionRegistration.h"
#include "math/tables/LookupTableSerializers.h"

namespace Quarx::Math {

template <class Table>
const char* TLUTFunction<Table>::GetTypeId() const {
    return Runtime::TypeId<TLUTFunction>();
}

template <class Table>
bool TLUTFunction<Table>::SerializeTo(Serialization::IWriteDataStream& stream) const {
    return stream.WriteObject("table", Serialization::TLookupTableSerializer(&m_table));
}

template <class Table>
bool TLUTFunction<Table>::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    return stream.ReadObject("table", Serialization::TLookupTableDeSerializer(&m_table));
}

template <class Table>
void TCircularLUTFunction<Table>::SetCount(int count) {
    m_count = count;
    // The table keeps its own count, which scales x to positions, while m_count sets the period;
    // both have to change together.
    m_function.GetTable().SetCount(count);
}

template <class Table>
double TCircularLUTFunction<Table>::Evaluate(double x) const {
    const Table& table = m_function.GetTable();
    // The last position coincides with the first of the next lap, so 9 values make a period of 8.
    // The subtraction is done in 64 bits because a count read from a document can be the lowest
    // int.
    const auto period = static_cast<Sample>(std::int64_t{m_count} - 1);
    Sample position = static_cast<Sample>(m_offset) + table.GetPosition(static_cast<Sample>(x));
    // A table position is at most count - 1, so one subtraction is enough for an offset below the
    // period. With 9 values, offset 6 and x in the middle of the range, 6 + 4 = 10 becomes 2.
    if (position >= period)
        position -= period;
    if (IsInWindow(position))
        return table.Interpolate(position);
    // The index and the table come separately from the document and GetValue checks nothing, hence
    // the clamp. The empty table is handled first, since std::clamp must not get an upper bound of
    // -1.
    return table.GetCount() == 0 ? 0 : table.GetValue(std::clamp(m_currentIndex, 0, table.GetCount() - 1));
}

template <class Table>
bool TCircularLUTFunction<Table>::IsInWindow(Sample position) const {
    const bool fromStart = position >= static_cast<Sample>(m_currentIndex);
    const bool beforeLimit = position < static_cast<Sample>(m_limit);
    // A limit at or below the current index means that the window runs across the end of the ring.
    // With a period of 8, current index 6 and limit 2, positions from 6 up to 8 and from 0 up to 2
    // are valid. When the two are equal, one test or the other holds for every position.
    return m_currentIndex < m_limit ? fromStart && beforeLimit : fromStart || beforeLimit;
}

template <class Table>
const char* TCircularLUTFunction<Table>::GetTypeId() const {
    return Runtime::TypeId<TCircularLUTFunction>();
}

template <class Table>
bool TCircularLUTFunction<Table>::SerializeTo(Serialization::IWriteDataStream& stream) const {
    bool written = stream.WriteObject("function", m_function);
    written &= stream.WriteInt("offset", m_offset);
    written &= stream.WriteInt("currentIndex", m_currentIndex);
    written &= stream.WriteInt("count", m_count);
    written &= stream.WriteInt("limit", m_limit);
    return written;
}

template <class Table>
bool TCircularLUTFunction<Table>::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    bool read = stream.ReadObject("function", m_function);
    read &= stream.ReadInt("offset", m_offset);
    read &= stream.ReadInt("currentIndex", m_currentIndex);
    read &= stream.ReadInt("count", m_count);
    read &= stream.ReadInt("limit", m_limit);
    // Unlike the plain form, this also answers true after a failed read if the stream reports a
    // change.
    return read || stream.HasChanged();
}

template <class Table>
double TDeprecatedCircularLUTFunction<Table>::Evaluate(double x) const {
    const Table& table = this->GetTable();
    float shifted = static_cast<float>(x) + m_offsetValue;
    // Over a range of 0 to 10, x = 7 with offset 5 gives 12 and wraps to 2. A value below the
    // minimum is not wrapped; the table then gives its first value.
    if (shifted > table.GetMax())
        shifted += table.GetMin() - table.GetMax();
    return table.Evaluate(shifted);
}

template <class Table>
const char* TDeprecatedCircularLUTFunction<Table>::GetTypeId() const {
    return Runtime::TypeId<TDeprecatedCircularLUTFunction>();
}

template <class Table>
bool TDeprecatedCircularLUTFunction<Table>::SerializeTo(Serialization::IWriteDataStream& stream) const {
    const bool written = TLUTFunction<Table>::SerializeTo(stream);
    // The write stands before the && so that the offset is written even when the table failed;
    // DeSerializeFrom reads in the same manner.
    return stream.WriteFloat("offsetValue", m_offsetValue) && written;
}

template <class Table>
bool TDeprecatedCircularLUTFunction<Table>::DeSerializeFrom(const Serialization::IReadDataStream& stream) {
    const bool read = TLUTFunction<Table>::DeSerializeFrom(stream);
    return stream.ReadFloat("offsetValue", m_offsetValue) && read;
}

} // namespace Quarx::Math

// Table is given without its namespace, which the macro adds. A new combination of family and
// table needs a line of its own below, with its own name and id.
#define QUARX_TABLE(Family, Table, typeName, id)                                                                       \
    QUARX_FUNCTION_TEMPLATE(Family<Quarx::Core::Table>, IFunction, typeName, id)

QUARX_TABLE(TLUTFunction, TNearestTable<float>, "NearestFloat32LutTable", "{231C870E-FE12-41c6-8C0D-922CA68AD4F4}");
QUARX_TABLE(TLUTFunction, TLinearTable<float>, "LinearFloat32LutTable", "{1AB22102-22F5-45b9-BDAF-54B85C61968F}");
QUARX_TABLE(TLUTFunction, TSplineTable<float>, "ConstrainedSplineFloat32LutTable",
            "{CBE364D9-829B-4dd4-91B0-69DE39D28923}");
QUARX_TABLE(TCircularLUTFunction, TNearestTable<float>, "NearestFloat32CircularLutTable",
            "{C33C6CF6-09E7-47A3-BDEA-D6859969022E}");
QUARX_TABLE(TCircularLUTFunction, TLinearTable<float>, "LinearFloat32CircularLutTable",
            "{1591F27D-516A-4D26-806D-BCAF5444EE31}");
QUARX_TABLE(TCircularLUTFunction, TSplineTable<float>, "ConstrainedSplineFloat32CircularLutTable",
            "{AAC13163-0B6E-4a60-A1BE-257878A0B336}");
QUARX_TABLE(TDeprecatedCircularLUTFunction, TSplineTable<float>, "DeprecatedConstrainedSplineFloat32CircularLutTable",
            "{C2D27847-1FD3-461e-9E92-922EAE3D07E2}");
QUARX_TABLE(TLUTFunction, TNearestTable<double>, "NearestFloat64LutTable", "{D568469B-FBD0-41d4-AAF7-B66CA0F5B62A}");
QUARX_TABLE(TLUTFunction, TLinearTable<double>, "LinearFloat64LutTable", "{0DC93898-2AE9-4dea-B435-A1E7D2862B8E}");
QUARX_TABLE(TLUTFunction, TSplineTable<double>, "ConstrainedSplineFloat64LutTable",
            "{629B2D7F-DC01-4b8f-807A-404F3C396155}");
QUARX_TABLE(TCircularLUTFunction, TSplineTable<double>, "ConstrainedSplineFloat64CircularLutTable",
            "{F659F5AF-E3E2-455d-82B7-F07A47473B31}");
