#include "foundation/serialization/XmlTextPrinter.h"

#include <cstring>
#include <string>

namespace Quarx::Serialization {
namespace {

constexpr char kCarriageReturn = '\r';
/// How a document that the printer wrote starts, and the start that XML 1.1 gives it.
constexpr char kVersion10[] = "<?xml version=\"1.0\"";
constexpr char kVersion11[] = "<?xml version=\"1.1\"";

} // namespace

bool CXmlTextPrinter::NeedsReference(char character) {
    const auto code = static_cast<unsigned char>(character);
    return code > 0 && code < 0x20 && character != '\t' && character != '\n';
}

const char* CXmlTextPrinter::Finish() {
    char* const text = const_cast<char*>(CStr());
    // Both starts are of one length, so the version changes in place.
    static_assert(sizeof kVersion10 == sizeof kVersion11);
    if (m_needsVersion11 && std::strncmp(text, kVersion10, sizeof kVersion10 - 1) == 0)
        std::memcpy(text, kVersion11, sizeof kVersion11 - 1);
    return text;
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
