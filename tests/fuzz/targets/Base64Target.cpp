/*
 * Holds the base64 functions against each other and traps on a disagreement. The input is first
 * read as text to decode, then as raw bytes that must survive encoding and decoding.
 */
#include "tests/fuzz/targets/FuzzTargets.h"
#include "tests/fuzz/targets/Targets.h"

#include "foundation/text/Codecs.h"

#include <cstring>
#include <vector>

namespace Quarx::Fuzzing {

void FuzzBase64(std::span<const uint8_t> input) {
    using namespace CoreUtilities;
    const std::string_view text = AsText(input);
    // The decoders take a bare pointer, so the text ends at the first NUL, which may come before
    // the end of the input.
    const auto length = static_cast<unsigned>(std::strlen(text.data()));
    int size = -1;
    const auto bytes = Base64DecodeWithSize(text.data(), &size);
    const unsigned expected = GetBase64DecodedSize(text.data(), length);
    // Text that is no base64 decodes to nothing; what does decode comes in the size measured.
    if (IsBase64Text(text.data(), length) != (bytes != nullptr) || static_cast<unsigned>(size) != expected)
        __builtin_trap();
    // The extra byte is a guard: it must still be 0xA5 after decoding, or the decoder wrote past
    // the measured size.
    std::vector<unsigned char> into(expected + 1, 0xA5);
    if (Base64DecodeInto(into.data(), text.data()) != static_cast<int>(expected) || into[expected] != 0xA5)
        __builtin_trap();
    if (bytes && std::memcmp(into.data(), bytes.get(), expected) != 0)
        __builtin_trap();

    // Any bytes come back from their text.
    const Core::CCharString encoded = Base64Encode(input.data(), static_cast<int>(input.size()));
    int decodedSize = 0;
    const auto decoded = Base64DecodeWithSize(encoded.c_str(), &decodedSize);
    // Empty input must also decode to a non-null result, of size 0.
    if (!decoded || static_cast<size_t>(decodedSize) != input.size() ||
        (decodedSize > 0 && std::memcmp(decoded.get(), input.data(), input.size()) != 0))
        __builtin_trap();
}

} // namespace Quarx::Fuzzing
