#include "foundation/serialization/XmlTextPrinter.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace Quarx::Serialization {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr std::string_view kDeclarationStart = "<?xml";
constexpr std::string_view kDeclarationEnd = "?>";
constexpr std::string_view kVersionName = "version";
constexpr std::string_view kVersion11 = "1.1";
constexpr std::string_view kDeclaration11 = "<?xml version=\"1.1\"?>";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The place of the value of the declaration's version, which XML gives as "1." and one digit; or npos.
size_t FindVersionValue(std::string_view text) {
    const size_t end = text.find(kDeclarationEnd);
    const size_t name = text.substr(0, end).find(kVersionName);
    if (name == std::string_view::npos)
        return name;
    const size_t quote = text.find_first_of("\"'", name + kVersionName.size());
    const bool fits = quote != std::string_view::npos && quote + 1 + kVersion11.size() < text.size() &&
                      text[quote + 1 + kVersion11.size()] == text[quote];
    return fits && quote < end ? quote + 1 : std::string_view::npos;
}

/// The length of the character at the start of the text that XML 1.1 wants as a reference where XML 1.0 takes it as it
/// is, or 0: DEL and the C1 controls, which 1.1 restricts, and the next line and line separator characters, which a
/// reader of 1.1 takes for line feeds. Each is found by its UTF-8 bytes, which no other character's bytes contain.
size_t RestrictedIn11(std::string_view text) {
    const auto byte = [&text](size_t index) { return static_cast<unsigned char>(text[index]); };
    if (byte(0) == 0x7F)
        return 1;
    if (text.size() >= 2 && byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F)
        return 2;
    return text.starts_with("\xE2\x80\xA8") ? 3 : 0;
}

/// The character that starts the UTF-8 bytes, of the length that `RestrictedIn11` gave.
int CodeOf(std::string_view bytes, size_t length) {
    const auto byte = [&bytes](size_t index) { return static_cast<int>(static_cast<unsigned char>(bytes[index])); };
    if (length == 1)
        return byte(0);
    return length == 2 ? ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F)
                       : ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

/// The document with each character that XML 1.1 restricts, or reads otherwise than 1.0, as a reference.
std::string WithReferencesFor11(std::string_view text) {
    std::string written;
    written.reserve(text.size());
    for (size_t index = 0; index < text.size();) {
        const size_t length = RestrictedIn11(text.substr(index));
        if (length == 0) {
            written += text[index++];
            continue;
        }
        written += "&#" + std::to_string(CodeOf(text.substr(index), length)) + ";";
        index += length;
    }
    return written;
}

} // namespace

bool CXmlTextPrinter::NeedsReference(char character) {
    const auto code = static_cast<unsigned char>(character);
    return code > 0 && code < 0x20 && character != '\t' && character != '\n';
}

Core::CCharString CXmlTextPrinter::Finish() {
    const std::string_view printed(CStr(), static_cast<size_t>(std::max(CStrSize() - 1, 0)));
    if (!m_needsVersion11)
        return Core::CCharString(printed);
    // A document read with a byte-order mark is printed with it, and nothing may come before it.
    const size_t start = printed.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    const std::string_view text = printed.substr(start);
    std::string declared(printed);
    const size_t version = text.starts_with(kDeclarationStart) ? FindVersionValue(text) : std::string_view::npos;
    if (version != std::string_view::npos) {
        declared.replace(start + version, kVersion11.size(), kVersion11);
        return Core::CCharString(WithReferencesFor11(declared));
    }
    // A declaration without a version is none of XML's, and goes for one that has it.
    const size_t end = text.starts_with(kDeclarationStart) ? text.find(kDeclarationEnd) : std::string_view::npos;
    declared.replace(start, end == std::string_view::npos ? 0 : end + kDeclarationEnd.size(), kDeclaration11);
    return Core::CCharString(WithReferencesFor11(declared));
}

void CXmlTextPrinter::Write(const char* data, std::size_t size) {
    std::size_t start = 0;
    for (std::size_t index = 0; index < size; ++index) {
        if (!NeedsReference(data[index]))
            continue;
        tinyxml2::XMLPrinter::Write(data + start, index - start);
        const std::string reference = "&#" + std::to_string(static_cast<int>(data[index])) + ";";
        tinyxml2::XMLPrinter::Write(reference.data(), reference.size());
        m_needsVersion11 = m_needsVersion11 || data[index] != kCarriageReturn;
        start = index + 1;
    }
    tinyxml2::XMLPrinter::Write(data + start, size - start);
}

void CXmlTextPrinter::Putc(char character) {
    Write(&character, 1);
}

} // namespace Quarx::Serialization
