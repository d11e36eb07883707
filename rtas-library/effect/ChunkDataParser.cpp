/*
 * Turns a list of named values into the data of a state chunk and back. The data is a marker
 * followed by entries, each a kind letter, a separator, the name and a zero byte, then the value
 * in big-endian order, with text and value each padded to four bytes. In memory a value is held as
 * 64 raw bits, which the lookups convert back to its type. Lookups by name move a shared cursor,
 * so even they change the object.
 */
#include "rtas-library/effect/ChunkDataParser.h"

#include <bit>

namespace {

constexpr std::string_view kMarker = "\x01\x01\x01\x01";
constexpr char kSeparator = '_';
constexpr size_t kPrefixSize = 2;
constexpr size_t kMaxTextLength = 255;

uint64_t ReadBigEndian(std::string_view bytes) {
    uint64_t bits = 0;
    // The cast stops bytes from 0x80 up from sign-extending over the earlier ones: 0x01 0x80 gives
    // 0x180.
    for (const char byte : bytes)
        bits = bits << 8 | static_cast<unsigned char>(byte);
    return bits;
}

void WriteBigEndian(char* bytes, size_t size, uint64_t bits) {
    for (size_t i = size; i-- > 0; bits >>= 8)
        bytes[i] = static_cast<char>(bits);
}

} // namespace

void ChunkDataParser::Clear() {
    m_entries.clear();
    m_cursor = -1;
    m_version = -1;
}

void ChunkDataParser::AppendFloat(std::string_view name, uint32_t bits) {
    m_entries.push_back({std::string(name), EKind::kFloat, bits});
}

void ChunkDataParser::AppendLong(std::string_view name, int32_t value) {
    // A negative value is sign-extended to 64 bits; writing and looking up use just the low 32,
    // which restores it.
    m_entries.push_back({std::string(name), EKind::kLong, static_cast<uint64_t>(value)});
}

void ChunkDataParser::AppendDouble(std::string_view name, double value) {
    m_entries.push_back({std::string(name), EKind::kDouble, std::bit_cast<uint64_t>(value)});
}

void ChunkDataParser::AppendShort(std::string_view name, int16_t value) {
    m_entries.push_back({std::string(name), EKind::kShort, static_cast<uint64_t>(value)});
}

bool ChunkDataParser::LookUpDouble(std::string_view name, double* value) {
    const SEntry* entry = Find(name, EKind::kDouble);
    if (entry)
        *value = std::bit_cast<double>(entry->bits);
    return entry != nullptr;
}

bool ChunkDataParser::OverwriteDouble(std::string_view name, double value) {
    SEntry* entry = Find(name, EKind::kDouble);
    if (entry)
        entry->bits = std::bit_cast<uint64_t>(value);
    return entry != nullptr;
}

int32_t ChunkDataParser::IndexOfName(std::string_view name) {
    const auto count = static_cast<int32_t>(m_entries.size());
    for (int32_t step = 1; step <= count; ++step) {
        // With three entries and the cursor at 2 the order is 0, 1, 2, so the entry found last is
        // tried last. An empty list never gets here, which avoids a division by zero.
        const int32_t index = (m_cursor + step) % count;
        if (m_entries[index].name == name)
            return m_cursor = index;
    }
    return -1;
}

ChunkDataParser::SEntry* ChunkDataParser::Find(std::string_view name, EKind kind) {
    // The cursor moves to the name even if the kind then turns out wrong.
    const int32_t index = IndexOfName(name);
    return index >= 0 && m_entries[index].kind == kind ? &m_entries[index] : nullptr;
}

size_t ChunkDataParser::GetValueSize(EKind kind) {
    switch (kind) {
    case EKind::kDouble:
        return sizeof(uint64_t);
    case EKind::kFloat:
    case EKind::kLong:
        return sizeof(uint32_t);
    case EKind::kShort:
        return sizeof(uint16_t);
    }
    return 0;
}

size_t ChunkDataParser::GetTextSize(const SEntry& entry) {
    // The 1 is for the zero byte: a name of four letters takes 2 + 4 + 1 = 7 bytes, padded to 8.
    return PadToFour(kPrefixSize + entry.name.size() + 1);
}

int32_t ChunkDataParser::MeasureData() const {
    size_t size = kMarker.size();
    for (const SEntry& entry : m_entries)
        size += GetTextSize(entry) + PadToFour(GetValueSize(entry.kind));
    return static_cast<int32_t>(size);
}

Result ChunkDataParser::WriteTo(SFicPlugInChunk* chunk) const {
    chunk->size = MeasureChunk();
    char* at = chunk->GetData();
    // Clearing first supplies the zero bytes behind the names and the padding, which the loop
    // skips over.
    std::fill_n(at, MeasureData(), '\0');
    at += kMarker.copy(at, kMarker.size());
    for (const SEntry& entry : m_entries) {
        at[0] = static_cast<char>(entry.kind);
        at[1] = kSeparator;
        entry.name.copy(at + kPrefixSize, entry.name.size());
        at += GetTextSize(entry);
        WriteBigEndian(at, GetValueSize(entry.kind), entry.bits);
        at += PadToFour(GetValueSize(entry.kind));
    }
    return kNoError;
}

void ChunkDataParser::ReadFrom(const SFicPlugInChunk* chunk) {
    Clear();
    m_version = chunk->version;
    // A size below the header's gives empty data instead of a negative length that would turn into
    // a huge one.
    const std::string_view data(chunk->GetData(), std::max(chunk->size, kChunkHeaderSize) - kChunkHeaderSize);
    if (!data.starts_with(kMarker))
        return;

    for (size_t offset = kMarker.size(); offset < data.size();) {
        std::string_view text = data.substr(offset, kMaxTextLength);
        text = text.substr(0, text.find('\0'));
        offset += PadToFour(text.size() + 1);

        const auto kind = static_cast<EKind>(text.empty() ? '\0' : text.front());
        const size_t valueSize = GetValueSize(kind);
        // A value cut off by the end of the data ends the reading; entries before it are kept.
        if (offset + valueSize > data.size())
            return;
        if (valueSize != 0 && text.size() >= kPrefixSize)
            m_entries.push_back(
                {std::string(text.substr(kPrefixSize)), kind, ReadBigEndian(data.substr(offset, valueSize))});
        offset += PadToFour(valueSize);
    }
}
