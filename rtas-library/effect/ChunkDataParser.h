#pragma once

#include "rtas-library/LibraryTypes.h"

#include <vector>

/// [owner] The named, typed values in the data of a state chunk; docs/plug-in-library.md gives the format.
class ChunkDataParser {
public:
    virtual ~ChunkDataParser() = default;

    void Clear();
    bool HasNoValues() const { return m_entries.empty(); }

    /// That of the chunk read last; -1 otherwise.
    int32_t GetVersion() const { return m_version; }

    /// A float is given as its 32 bits.
    void AppendFloat(std::string_view name, uint32_t bits);
    void AppendLong(std::string_view name, int32_t value);
    void AppendDouble(std::string_view name, double value);
    void AppendShort(std::string_view name, int16_t value);

    /// False, with the value untouched, when the name is missing or its entry is of another kind.
    bool LookUpFloat(std::string_view name, uint32_t* bits) { return LookUp(name, EKind::kFloat, bits); }
    bool LookUpLong(std::string_view name, int32_t* value) { return LookUp(name, EKind::kLong, value); }
    bool LookUpShort(std::string_view name, int16_t* value) { return LookUp(name, EKind::kShort, value); }
    bool LookUpDouble(std::string_view name, double* value);
    bool OverwriteDouble(std::string_view name, double value);

    /// The index, or -1. The search starts behind the entry found last and wraps, so that looking names up in their
    /// stored order costs one comparison each.
    int32_t IndexOfName(std::string_view name);

    /// In bytes, without and with the chunk's header.
    int32_t MeasureData() const;
    int32_t MeasureChunk() const { return kChunkHeaderSize + MeasureData(); }

    /// Writes the size and the data, into a buffer of `MeasureChunk` bytes.
    Result WriteTo(SFicPlugInChunk* chunk) const;

    /// Keeps the entries that lie whole within the chunk's size and are of a known kind.
    void ReadFrom(const SFicPlugInChunk* chunk);

    static constexpr size_t PadToFour(size_t size) { return (size + 3) / 4 * 4; }

private:
    /// Each is its letter in the data.
    enum class EKind : char { kFloat = 'f', kLong = 'l', kDouble = 'd', kShort = 's' };

    struct SEntry {
        std::string name;
        EKind kind;
        uint64_t bits;
    };

    /// How many bytes hold a value of the kind; 0 for an unknown kind.
    static size_t GetValueSize(EKind kind);
    static size_t GetTextSize(const SEntry& entry);
    SEntry* Find(std::string_view name, EKind kind);

    template <class Integer>
    bool LookUp(std::string_view name, EKind kind, Integer* value) {
        const SEntry* entry = Find(name, kind);
        if (entry)
            *value = static_cast<Integer>(entry->bits);
        return entry != nullptr;
    }

    std::vector<SEntry> m_entries;
    int32_t m_cursor = -1;
    int32_t m_version = -1;
};
