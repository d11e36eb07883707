/*
 * Converts bytes to hexadecimal, Base32 and Base64 text and back. One block codec, set up by its
 * block sizes and alphabet, does all the work through tables built at compile time, and the free
 * functions pick an instance. Decoding Base64 first checks the characters and the padding;
 * decoding the other two checks only that the length is a whole number of blocks. Callers provide
 * the output buffers except where a string or an array is returned.
 */
#include "foundation/text/Codecs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Quarx::CoreUtilities {
namespace {

constexpr char kPad = '=';
constexpr int kBitsPerByte = 8;

/// An encoding that maps a block of bytes to a block of characters, most significant bits first.
class CBlockCodec {
public:
    // The bits per character follow from the block: 8 / 2 = 4 for hexadecimal, 40 / 8 = 5 for
    // Base32 and 24 / 4 = 6 for Base64.
    constexpr CBlockCodec(int bytes, int characters, std::string_view alphabet, bool ignoresCase)
        : m_bytes(bytes), m_characters(characters), m_bits(bytes * kBitsPerByte / characters), m_alphabet(alphabet) {
        // Characters outside the alphabet decode as its last value, which still fits the bits of
        // one character and so cannot spill into its neighbours.
        m_values.fill(static_cast<uint8_t>(alphabet.size() - 1));
        // Padding decodes as zero bits but stays unknown, so `IsValid` refuses it anywhere but at
        // the end.
        m_values[kPad] = 0;
        for (uint8_t value = 0; value < alphabet.size(); ++value) {
            const char character = alphabet[value];
            m_values[character] = value;
            m_known[character] = true;
            if (ignoresCase && character >= 'A' && character <= 'Z') {
                m_values[character - 'A' + 'a'] = value;
                m_known[character - 'A' + 'a'] = true;
            }
        }
    }

    /// Whole blocks of the alphabet, padded only at the end of the last block and by no more characters than a
    /// block can lack while it still stands for a byte.
    bool IsValid(const char* text, size_t length) const {
        if (!text || !IsWholeBlocks(length))
            return false;
        size_t padding = 0;
        while (padding < length && text[length - 1 - padding] == kPad)
            ++padding;
        // Rounded up, a byte takes 2 characters in each of the three encodings, so the padding may
        // be at most 0 in hexadecimal, 6 in Base32 and 2 in Base64. A block of padding alone is
        // refused.
        const int charactersOfOneByte = (kBitsPerByte + m_bits - 1) / m_bits;
        if (padding > static_cast<size_t>(m_characters - charactersOfOneByte))
            return false;
        // The cast keeps bytes above 127 from becoming negative indexes where `char` is signed.
        return std::all_of(text, text + length - padding,
                           [this](char character) { return m_known[static_cast<unsigned char>(character)]; });
    }

    int GetEncodedLength(int byteCount) const {
        // Rounds up to whole blocks: 4 bytes in Base64 make (4 + 2) / 3 = 2 blocks, or 8
        // characters.
        return (std::max(byteCount, 0) + m_bytes - 1) / m_bytes * m_characters;
    }

    // Writes whole padded blocks and no closing zero, so `out` needs room for exactly
    // `GetEncodedLength` characters.
    int Encode(char* out, const unsigned char* bytes, int byteCount) const {
        for (int offset = 0; offset < byteCount; offset += m_bytes, out += m_characters)
            EncodeBlock(out, bytes + offset, std::min(m_bytes, byteCount - offset));
        return GetEncodedLength(byteCount);
    }

    bool IsWholeBlocks(size_t length) const { return length % m_characters == 0; }

    // Padding is not deducted, so this is an upper bound: "QQ==" counts as 3 bytes though it
    // stands for 1. A length with a partial block gives 0.
    unsigned GetUnpaddedSize(unsigned length) const {
        return IsWholeBlocks(length) ? length / m_characters * m_bytes : 0;
    }

    /// The bytes that the block stands for once its padding is deducted; never less than one.
    int CountBytes(const char* block) const {
        int characters = m_characters;
        while (characters > 0 && block[characters - 1] == kPad)
            --characters;
        // "QUI=" has 3 characters of 6 bits, and 18 / 8 gives 2 bytes; the bits left over are
        // ignored.
        return std::max(characters * m_bits / kBitsPerByte, 1);
    }

    void DecodeBlock(unsigned char* out, const char* block, int byteCount) const {
        uint64_t bits = 0;
        // Every character is shifted in, padding too, so the first byte sits at the same place in
        // short and full blocks. "TWFu" gives 19, 22, 5 and 46, which join to 0x4D616E, or "Man".
        // The longest block has 40 bits and fits.
        for (int index = 0; index < m_characters; ++index)
            bits = bits << m_bits | m_values[static_cast<unsigned char>(block[index])];
        for (int index = 0; index < byteCount; ++index)
            out[index] = static_cast<unsigned char>(bits >> (m_bytes - 1 - index) * kBitsPerByte);
    }

    unsigned DecodeWholeBlocks(unsigned char* out, const char* text, unsigned length) const {
        if (!out || !text || !IsWholeBlocks(length))
            return 0;
        unsigned size = 0;
        for (unsigned offset = 0; offset < length; offset += m_characters, out += m_bytes) {
            // Writes the full block even where it is padded, so `out` must hold the unpadded size,
            // while the size returned counts only the bytes that the text stands for.
            DecodeBlock(out, text + offset, m_bytes);
            size += CountBytes(text + offset);
        }
        return size;
    }

private:
    void EncodeBlock(char* out, const unsigned char* bytes, int byteCount) const {
        uint64_t bits = 0;
        // Bytes missing from the last block count as zeros, which keeps the present ones in the
        // high bits.
        for (int index = 0; index < m_bytes; ++index)
            bits = bits << kBitsPerByte | (index < byteCount ? bytes[index] : 0);
        for (int index = 0; index < m_characters; ++index) {
            // The alphabet's size is 2 to the power of `m_bits`, so the remainder is just the
            // lowest bits, those of this character.
            const size_t value = (bits >> (m_characters - 1 - index) * m_bits) % m_alphabet.size();
            // A character is padding when its first bit lies past the data. One Base64 byte has 8
            // bits: characters 0 and 1 start at bits 0 and 6, and character 2 at bit 12, so 0x41
            // becomes "QQ==".
            out[index] = index * m_bits < byteCount * kBitsPerByte ? m_alphabet[value] : kPad;
        }
    }

    int m_bytes;
    int m_characters;
    int m_bits;
    std::string_view m_alphabet;
    std::array<uint8_t, 256> m_values{};
    std::array<bool, 256> m_known{};
};

constexpr unsigned kBase64BlockLength = 4;

constexpr CBlockCodec kHex(1, 2, "0123456789ABCDEF", true);
constexpr CBlockCodec kBase32(5, 8, "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567", true);
constexpr CBlockCodec kBase64(3, kBase64BlockLength, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/",
                              false);

} // namespace

int HexEncodedLength(int byteCount) {
    return kHex.GetEncodedLength(byteCount);
}

int HexEncode(char* out, const unsigned char* bytes, int byteCount) {
    return kHex.Encode(out, bytes, byteCount);
}

unsigned GetHexDecodedSize(unsigned length) {
    return kHex.GetUnpaddedSize(length);
}

unsigned DecodeHex(unsigned char* out, const char* text, unsigned length) {
    return kHex.DecodeWholeBlocks(out, text, length);
}

int Base32EncodedLength(int byteCount) {
    return kBase32.GetEncodedLength(byteCount);
}

int Base32Encode(char* out, const unsigned char* bytes, int byteCount) {
    return kBase32.Encode(out, bytes, byteCount);
}

unsigned GetBase32DecodedSize(unsigned length) {
    return kBase32.GetUnpaddedSize(length);
}

unsigned DecodeBase32(unsigned char* out, const char* text, unsigned length) {
    return kBase32.DecodeWholeBlocks(out, text, length);
}

Core::CCharString Base64Encode(const unsigned char* bytes, int byteCount) {
    std::string text(kBase64.GetEncodedLength(byteCount), kPad);
    kBase64.Encode(text.data(), bytes, byteCount);
    return Core::CCharString(text.c_str());
}

bool IsBase64Text(const char* text, unsigned length) {
    return kBase64.IsValid(text, length);
}

// Answers 0 for invalid text as well as for empty text; `IsBase64Text` tells them apart.
unsigned GetBase64DecodedSize(const char* text, unsigned length) {
    if (!IsBase64Text(text, length))
        return 0;
    unsigned size = 0;
    for (unsigned offset = 0; offset < length; offset += kBase64BlockLength)
        size += kBase64.CountBytes(text + offset);
    return size;
}

int Base64DecodedSize(const char* text, int length) {
    // A negative length counts as 0, since it would become a huge unsigned one.
    return static_cast<int>(GetBase64DecodedSize(text, std::max(length, 0)));
}

int Base64DecodeInto(unsigned char* out, const char* text) {
    const std::string_view encoded = text ? text : "";
    if (!kBase64.IsValid(encoded.data(), encoded.size()))
        return 0;
    int size = 0;
    for (size_t offset = 0; offset < encoded.size(); offset += kBase64BlockLength) {
        const int byteCount = kBase64.CountBytes(text + offset);
        // Writes only the bytes that count, so `out` needs no more than `GetBase64DecodedSize`,
        // unlike with `DecodeWholeBlocks`.
        kBase64.DecodeBlock(out + size, text + offset, byteCount);
        size += byteCount;
    }
    return size;
}

// Null text and invalid text give null and leave `size` as it was. Empty text is valid and gives
// an array of no bytes, with a size of 0.
std::unique_ptr<unsigned char[]> Base64Decode(const char* text, int& size) {
    if (!text)
        return nullptr;
    const auto length = static_cast<unsigned>(std::string_view(text).size());
    if (!IsBase64Text(text, length))
        return nullptr;
    // The size here and the writes below both come from `CountBytes`, so the array fits exactly.
    auto bytes = std::make_unique<unsigned char[]>(GetBase64DecodedSize(text, length));
    size = Base64DecodeInto(bytes.get(), text);
    return bytes;
}

std::unique_ptr<unsigned char[]> Base64DecodeWithSize(const char* text, int* size) {
    // Starts at 0 because a failed decoding does not set it, so the caller then gets a size of 0.
    int decodedSize = 0;
    auto bytes = Base64Decode(text, decodedSize);
    if (size)
        *size = decodedSize;
    return bytes;
}

} // namespace Quarx::CoreUtilities
