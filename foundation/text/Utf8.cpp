#include "foundation/text/Utf8.h"

#include <cstdio>
#include <string>

namespace Quarx::CoreUtilities {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

constexpr unsigned char kFirstContinuation = 0x80;
constexpr unsigned char kLastContinuation = 0xBF;

/// What a lead byte asks of the bytes after it: their count with it, and the range of the second one.
struct SLead {
    std::size_t length = 0; ///< 0: the byte begins no sequence
    unsigned char low = kFirstContinuation;
    unsigned char high = kLastContinuation;
};

SLead DescribeLead(unsigned char lead) {
    if (lead < 0x80)
        return {1};
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2};
    // The second byte's range keeps out overlong forms, surrogates and code points past U+10FFFF.
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, lead == 0xE0 ? static_cast<unsigned char>(0xA0) : kFirstContinuation,
                lead == 0xED ? static_cast<unsigned char>(0x9F) : kLastContinuation};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, lead == 0xF0 ? static_cast<unsigned char>(0x90) : kFirstContinuation,
                lead == 0xF4 ? static_cast<unsigned char>(0x8F) : kLastContinuation};
    return {};
}

bool IsContinuation(unsigned char byte) {
    return byte >= kFirstContinuation && byte <= kLastContinuation;
}

/// The length of the well-formed sequence at the start of the text, or 0.
std::size_t MeasureSequence(std::string_view text) {
    const auto byte = [text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const SLead lead = DescribeLead(byte(0));
    if (lead.length < 2)
        return lead.length;
    if (text.size() < lead.length || byte(1) < lead.low || byte(1) > lead.high)
        return 0;
    for (std::size_t index = 2; index < lead.length; ++index) {
        if (!IsContinuation(byte(index)))
            return 0;
    }
    return lead.length;
}

std::string Hex(unsigned char byte) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

/// What is wrong with the sequence at the start of the text, which `MeasureSequence` refuses.
std::string DescribeFault(std::string_view text) {
    const auto byte = [text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
    const SLead lead = DescribeLead(byte(0));
    const std::string first = Hex(byte(0));
    if (lead.length == 0)
        return "byte " + first + (IsContinuation(byte(0)) ? " continues" : " begins") + " no UTF-8 sequence";
    const std::string sequence = std::to_string(lead.length) + "-byte UTF-8 sequence";
    for (std::size_t index = 1; index < lead.length; ++index) {
        if (index == text.size())
            return "the text ends within the " + sequence + " that byte " + first + " begins";
        if (!IsContinuation(byte(index)))
            return "byte " + Hex(byte(index)) + " breaks the " + sequence + " that byte " + first + " begins";
    }
    const std::string pair = "bytes " + first + " " + Hex(byte(1));
    if (byte(1) < lead.low)
        return pair + " begin an overlong " + sequence;
    return pair +
           (lead.length == 3 ? " begin a surrogate, which UTF-8 does not encode" : " begin a code point past U+10FFFF");
}

} // namespace

Core::CCharString ToValidUtf8(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = MeasureSequence(text);
        valid += length > 0 ? text.substr(0, length) : kReplacement;
        text.remove_prefix(length > 0 ? length : 1);
    }
    return Core::CCharString(valid.c_str());
}

std::optional<SUtf8Fault> FindUtf8Fault(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const std::size_t length = MeasureSequence(text.substr(offset));
        if (length == 0)
            return SUtf8Fault{offset, DescribeFault(text.substr(offset)).c_str()};
        offset += length;
    }
    return std::nullopt;
}

} // namespace Quarx::CoreUtilities
