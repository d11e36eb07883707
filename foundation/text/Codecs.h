#pragma once

#include "foundation/core/CharString.h"

#include <memory>

// The encodings of RFC 4648: standard alphabets, '=' padding, no line breaks. The hexadecimal and base32 decoders
// reject only a wrong length, and a character outside the alphabet decodes like the alphabet's last one; the base64
// decoders, which read what documents store, reject any text that `IsBase64Text` refuses.
namespace Quarx::CoreUtilities {

int HexEncodedLength(int byteCount);
/// Writes upper-case digits and no terminator; answers their number.
int HexEncode(char* out, const unsigned char* bytes, int byteCount);
unsigned GetHexDecodedSize(unsigned length);
/// Accepts both cases; answers the number of bytes.
unsigned DecodeHex(unsigned char* out, const char* text, unsigned length);

int Base32EncodedLength(int byteCount);
/// Writes no terminator; answers the number of characters.
int Base32Encode(char* out, const unsigned char* bytes, int byteCount);
/// The room that `DecodeBase32` needs: padding is not deducted.
unsigned GetBase32DecodedSize(unsigned length);
/// Accepts both cases and writes whole blocks; answers the number of bytes, padding deducted.
unsigned DecodeBase32(unsigned char* out, const char* text, unsigned length);

Core::CCharString Base64Encode(const unsigned char* bytes, int byteCount);
/// Whole groups of 4 characters of the alphabet, with 1 or 2 '=' only at the very end; no white space. The empty
/// text is one, a null text none.
bool IsBase64Text(const char* text, unsigned length);
/// 0 for a text that is not base64.
unsigned GetBase64DecodedSize(const char* text, unsigned length);
int Base64DecodedSize(const char* text, int length);
/// `out` has room for the decoded size, which is also the answer; 0, writing nothing, for a text that is not base64.
int Base64DecodeInto(unsigned char* out, const char* text);
/// Null, leaving `size` alone, for a text that is not base64.
std::unique_ptr<unsigned char[]> Base64Decode(const char* text, int& size);
/// As `Base64Decode`, but a null result comes with the size 0.
std::unique_ptr<unsigned char[]> Base64DecodeWithSize(const char* text, int* size);

} // namespace Quarx::CoreUtilities
