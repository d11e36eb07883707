/*
 * Saves a lookup table to a data stream and restores it, using the same four items both ways: min,
 * max, valuesCount and values. The reader stores the range first, then checks the count against
 * the block's size before it touches the table's values. Both classes hold a plain pointer, so the
 * table must outlive them.
 */
#pragma once

#include "math/StoredItems.h"

#include <cstring>
#include <vector>

namespace Quarx::Serialization {

/// Writes a borrowed `Core::TLookupTable`: its range, its count and its values as one block, without the guards.
template <class Table>
class TLookupTableSerializer : public virtual ISerialize {
public:
    explicit TLookupTableSerializer(const Table* table) : m_table(table) {}

    bool SerializeTo(IWriteDataStream& stream) const override {
        const auto size = static_cast<unsigned int>(m_table->GetCount() * sizeof(typename Table::Sample));
        // The results are joined with &=, not &&, so a failed item does not stop the later ones
        // from being written.
        bool written = WriteItem(stream, "min", m_table->GetMin());
        written &= WriteItem(stream, "max", m_table->GetMax());
        written &= stream.WriteInt("valuesCount", m_table->GetCount());
        written &= stream.WriteData("values", m_table->GetValues(), size);
        return written;
    }

private:
    const Table* m_table;
};

/// Reads into a borrowed table. A count that does not match the block fails, and the table keeps its values.
template <class Table>
class TLookupTableDeSerializer : public virtual IDeSerialize {
public:
    explicit TLookupTableDeSerializer(Table* table) : m_table(table) {}

    bool DeSerializeFrom(const IReadDataStream& stream) override {
        const bool hasRange = ReadRange(stream);
        int count = m_table->GetCount();
        Math::ReadOrZero(stream, "valuesCount", count);

        std::vector<unsigned char> bytes;
        if (stream.ReadBytes("values", bytes))
            return SetValues(count, bytes) && (hasRange || stream.HasChanged());
        // Without a block, a stream that reports changes passes only if the count still equals the
        // table's; any other stream empties the table and fails.
        if (stream.HasChanged())
            return count == m_table->GetCount();
        m_table->SetCount(0);
        return false;
    }

private:
    using Sample = typename Table::Sample;

    bool ReadRange(const IReadDataStream& stream) {
        Sample min = m_table->GetMin();
        Sample max = m_table->GetMax();
        bool read = Math::ReadOrZero(stream, "min", min);
        read &= Math::ReadOrZero(stream, "max", max);
        m_table->SetMin(min);
        m_table->SetMax(max);
        return read;
    }

    bool SetValues(int count, const std::vector<unsigned char>& bytes) {
        // The sign is tested first, as a negative count would turn huge in the cast. Three 4-byte
        // samples need exactly 12 bytes; a count of 0 needs an empty block and then succeeds.
        if (count < 0 || bytes.size() != static_cast<std::uint64_t>(count) * sizeof(Sample))
            return false;
        m_table->SetCount(count);
        for (int index = 0; index < count; ++index) {
            Sample value;
            std::memcpy(&value, &bytes[index * sizeof(Sample)], sizeof(Sample));
            m_table->SetValue(index, value);
        }
        return true;
    }

    Table* m_table;
};

} // namespace Quarx::Serialization
