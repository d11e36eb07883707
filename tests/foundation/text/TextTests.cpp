/*
 * Checks the text helpers against tables of inputs and exact results. The helpers at the top give
 * the codecs one shape, string in and string out, so that one loop can run each row through hex,
 * base32 and base64 both ways. The later tests cover damaged input, XML escaping, UTF-8 repair and
 * abbreviation, where the rows together fix the order in which rules apply.
 */
#include "foundation/text/Abbreviation.h"
#include "foundation/text/Codecs.h"
#include "foundation/text/Utf8.h"
#include "foundation/text/XmlText.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Quarx::CoreUtilities;

namespace {

const unsigned char* Bytes(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// The buffer has just the measured length, so a measure that is too small makes the encoder write
// past it. The returned count decides how much is kept.
std::string Encode(int (*getLength)(int), int (*encode)(char*, const unsigned char*, int), const std::string& plain) {
    std::vector<char> out(getLength(plain.size()));
    return {out.begin(), out.begin() + encode(out.data(), Bytes(plain), plain.size())};
}

std::string Decode(unsigned (*getSize)(unsigned), unsigned (*decode)(unsigned char*, const char*, unsigned),
                   const std::string& text) {
    std::vector<unsigned char> out(getSize(text.size()));
    return {out.begin(), out.begin() + decode(out.data(), text.data(), text.size())};
}

// Folds pointer and size into one string, so that a single comparison shows both. The size starts
// at -1 to reveal whether the decoder sets it on refusal.
std::string DecodeBase64(const char* text) {
    int size = -1;
    const auto bytes = Base64DecodeWithSize(text, &size);
    return bytes ? std::string(bytes.get(), bytes.get() + size) : "null of " + std::to_string(size);
}

} // namespace

TEST(Codecs, MatchThePublishedVectorsInBothDirections) {
    const struct {
        // The last row needs its explicit length 3 to keep the zero byte. Its bits split into 62,
        // 63, 60 and 0, which reaches both '+' and '/' in base64.
        std::string plain, hex, base32, base64;
    } cases[] = {{"", "", "", ""},
                 {"f", "66", "MY======", "Zg=="},
                 {"fo", "666F", "MZXQ====", "Zm8="},
                 {"foo", "666F6F", "MZXW6===", "Zm9v"},
                 {"foob", "666F6F62", "MZXW6YQ=", "Zm9vYg=="},
                 {"foobar", "666F6F626172", "MZXW6YTBOI======", "Zm9vYmFy"},
                 {{"\xFB\xFF\0", 3}, "FBFF00", "7P7QA===", "+/8A"}};
    for (const auto& [plain, hex, base32, base64] : cases) {
        EXPECT_EQ(Encode(HexEncodedLength, HexEncode, plain), hex);
        EXPECT_EQ(Encode(Base32EncodedLength, Base32Encode, plain), base32);
        EXPECT_EQ(Base64Encode(Bytes(plain), plain.size()).View(), base64);
        EXPECT_EQ(Decode(GetHexDecodedSize, DecodeHex, hex), plain);
        EXPECT_EQ(Decode(GetBase32DecodedSize, DecodeBase32, base32), plain);
        // For the empty row this also demands a non-null result, since null would read "null of
        // 0".
        EXPECT_EQ(DecodeBase64(base64.c_str()), plain);
    }
}

TEST(Codecs, DamagedTextStaysWithinItsBuffers) {
    EXPECT_EQ(DecodeBase64("YQ"), "null of 0");
    EXPECT_EQ(DecodeBase64(nullptr), "null of 0");
    // Both letter cases count as digits: 4a is J and 4B is K. The pair of bytes that are no digits
    // still yields one byte, 0xFF.
    EXPECT_EQ(Decode(GetHexDecodedSize, DecodeHex, "4a4B\xE9\x80"), "JK\xFF");
    // An odd number of digits gives nothing at all, not even the J of the complete pair.
    EXPECT_EQ(Decode(GetHexDecodedSize, DecodeHex, "4a4"), "");
    EXPECT_EQ(Decode(GetBase32DecodedSize, DecodeBase32, "mzxw6==="), "foo");
}

TEST(Codecs, Base64RefusesWhatNoEncoderWrites) {
    // The rows cover foreign characters, padding in the middle or in excess, a lone character that
    // holds only 6 bits, white space, and the '-' and '_' of the URL alphabet.
    const char* const refused[] = {"!!!!@@@@****", "QUJD====QUJD", "YQ==YWI=", "====", "Y===", "YWJj====",
                                   "\x80\xFF?!",   "YW\nJ",        "YWJj ",    " YWJ", "YW=j", "-_-_"};
    for (const char* text : refused) {
        const auto length = static_cast<unsigned>(std::strlen(text));
        EXPECT_FALSE(IsBase64Text(text, length)) << text;
        EXPECT_EQ(DecodeBase64(text), "null of 0") << text;
        EXPECT_EQ(GetBase64DecodedSize(text, length), 0u) << text;
        // The 7 is a marker: it must survive, so a refusal has to come before the first byte is
        // written.
        unsigned char out[16] = {7};
        EXPECT_EQ(Base64DecodeInto(out, text), 0) << text;
        EXPECT_EQ(out[0], 7) << text;
    }
    for (const char* text : {"", "YQ==", "YWI=", "YWJj", "+/8A"})
        EXPECT_TRUE(IsBase64Text(text, static_cast<unsigned>(std::strlen(text)))) << text;
    // Null is refused although the empty string is accepted.
    EXPECT_FALSE(IsBase64Text(nullptr, 0));
}

TEST(XmlText, OnlyCompleteHexReferencesEscapeTheEscaping) {
    // A reference stays as it is only with "&#x", at least one hex digit and a semicolon. Decimal
    // "&#65;" therefore has its ampersand escaped, as does "&#x4" without its end. A tab becomes a
    // reference, while UTF-8 bytes pass unchanged.
    const char* const cases[][2] = {{"a<b & c>'\"", "a&lt;b &amp; c&gt;&apos;&quot;"},
                                    {"x&#x41;y\t\xC3\xA9", "x&#x41;y&#x09;\xC3\xA9"},
                                    {"&#x<a>;", "&amp;#x&lt;a&gt;;"},
                                    {"&#x;&#65;&#x4", "&amp;#x;&amp;#65;&amp;#x4"},
                                    {nullptr, ""}};
    for (const auto& [text, escaped] : cases)
        EXPECT_STREQ(XmlEscape(text), escaped);
}

TEST(XmlText, WhatIsNoReferenceSurvivesUnescaping) {
    // Decimal references are decoded here, though escaping does not spare them. 0x143 keeps only
    // its low byte 0x43, a C. "&amp;lt;" stops at "&lt;" because the result is not unescaped a
    // second time.
    const char* const cases[][2] = {
        {"&lt;&#65;&#x42;&#x143;", "<ABC"}, {"&amp;lt;", "&lt;"}, {"a&b;c&", "a&b;c&"}, {"&#6x;&gt;&#x", "&#6x;>&#x"}};
    for (const auto& [text, plain] : cases)
        EXPECT_STREQ(UnescapeXmlEntities(text), plain);
}

TEST(Utf8, EachByteOutsideAWellFormedSequenceBecomesOneReplacement) {
    // U+FFFD in UTF-8. Replacements are counted per byte, so the cut sequence E2 86 before an x
    // gives two of them and the x survives.
    constexpr const char* kR = "\xEF\xBF\xBD";
    const struct {
        std::string_view text;
        std::string valid;
    } cases[] = {
        {"Caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x8E\xB9", "Caf\xC3\xA9 \xE2\x86\x92 \xF0\x9F\x8E\xB9"},
        {"Caf\xE9", std::string("Caf") + kR},
        {"\xC0\xAF", std::string(kR) + kR},                   // an overlong '/'
        {"\xED\xA0\x80", std::string(kR) + kR + kR},          // a surrogate
        {"\xF4\x90\x80\x80", std::string(kR) + kR + kR + kR}, // past U+10FFFF
        {"\xE2\x86", std::string(kR) + kR},                   // cut short
        {"\xE2\x86x", std::string(kR) + kR + "x"},
        {std::string_view("a\0b", 3), "a"}, // the result is a C string
        {"", ""},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(std::string(ToValidUtf8(text).GetString()), valid) << testing::PrintToString(std::string(text));
}

// "Reset Average" at 8 loses its space and four small vowels but keeps the first e, as removal
// works from the right. Consonants go only after that: "Peak Reset" at 4 drops the s too. With
// removePunctuation the hyphen of "In-(L)" goes, without it the n does. A negative length gives an
// empty text.
TEST(Abbreviation, GivesUpTheLeastTellingCharactersFirst) {
    const struct {
        const char* text;
        int length;
        bool removePunctuation;
        const char* expected;
    } cases[] = {{"Pan Law", 7, false, "Pan Law"},
                 {"a b c d", 5, false, "a bcd"},
                 {"Abs Threshold", 8, false, "AbsThrsd"},
                 {"Rel Threshold", 8, false, "RlThrshd"},
                 {"Reset Average", 8, false, "RestAvrg"},
                 {"Peak Reset", 4, true, "PkRt"},
                 {"Attack", 4, false, "Atck"},
                 {"In-(L)", 5, true, "In(L)"},
                 {"In-(L)", 5, false, "I-(L)"},
                 {"ABC 1234", 4, true, "ABC1"},
                 {"Gain", -1, true, ""}};
    for (const auto& [text, length, removePunctuation, expected] : cases)
        EXPECT_STREQ(AbbreviateText(text, length, removePunctuation), expected) << text;
}

TEST(Abbreviation, FourCharacterCodesHoldTheLastDigits) {
    // The code is four ASCII characters with the first in the top byte, padded with '0' on the
    // left: 7 is "0007". 12345 keeps "2345", and -5 becomes "00-5", its sign being an ordinary
    // character.
    EXPECT_EQ(FourCharCodeFromInt(7), 0x30303037u);
    EXPECT_EQ(FourCharCodeFromInt(12345), 0x32333435u);
    EXPECT_EQ(FourCharCodeFromInt(-5), 0x30302D35u);
}
