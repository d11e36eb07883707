#pragma once

#include "foundation/serialization/XmlBaseDataObject.h"

#include <memory>
#include <string>

namespace Quarx::Serialization {

class CXmlBoundedDocument;

/// A whole XML document, seen as the stream over its root element.
class CXmlDataObject : public CXmlBaseDataObject {
public:
    /// Starts with the XML declaration and an empty root.
    explicit CXmlDataObject(const char* rootName, EMode mode = kAttributes);
    ~CXmlDataObject() override;

    /// Both replace the document, whatever its root is called. After a failure there is no root, and every read
    /// and write fails. A length of -1 means up to the terminator. A document is refused unread when it passes one of
    /// the bounds of `DocumentBounds.h`; a file, also when it is no regular file.
    bool LoadFile(const char* path);
    bool Parse(const char* text, int length = -1);

    /// Writes the indented form. When that fails, or the document could not be read back (`FindBoundPassed`), the
    /// file that was there is left as it was.
    bool SaveFile(const char* path) const;
    /// The compact form.
    Core::CCharString ToText() const;
    /// The compact form, when a reader takes it back; otherwise false, with `reason` saying why.
    bool ToReadableText(Core::CCharString& text, std::string& reason) const;
    /// Why the document, with a text of that size, could not be read back: a bound that a write would have passed,
    /// or the size itself. Empty when it can.
    std::string FindBoundPassed(std::size_t textSize) const;
    /// Hands out the compact form as a `new[]` text and answers true.
    bool ToText(char*& text) const;

    /// Appends a declaration and an element, which becomes the root only if the document had none.
    void CreateRoot(const char* name);

private:
    bool ParseBounded(const char* text, std::size_t size);
    bool BindToRoot(bool loaded);

    std::unique_ptr<CXmlBoundedDocument> m_document;
};

} // namespace Quarx::Serialization
