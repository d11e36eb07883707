#pragma once

#include "foundation/core/CharString.h"

#include <tinyxml2.h>

#include <cstddef>

namespace Quarx::Serialization {

/// Prints a document so that every text comes back whole from an XML reader. A carriage return would come back as a
/// line feed, and the other control characters but tab and line feed are no characters of XML 1.0, not even as
/// references: each of them is written as a character reference, and a document that holds one of the latter declares
/// XML 1.1, whose texts may hold them so (`Finish`); such a document also writes as references DEL and the C1
/// controls, which XML 1.1 allows only so, and the next line and line separator characters, which its readers take
/// for line feeds. One document at a time.
class CXmlTextPrinter : public tinyxml2::XMLPrinter {
public:
    explicit CXmlTextPrinter(bool compact) : tinyxml2::XMLPrinter(nullptr, compact) {}

    /// Whether a text with the character is written with a reference in its place, and so never as character data.
    static bool NeedsReference(char character);

    /// The printed text, declaring XML 1.1 where it needs to: in its declaration, or in one put before it.
    Core::CCharString Finish();

protected:
    void Write(const char* data, std::size_t size) override;
    void Putc(char character) override;

private:
    bool m_needsVersion11 = false;
};

} // namespace Quarx::Serialization
