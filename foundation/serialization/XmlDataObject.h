#pragma once

#include "foundation/serialization/XmlBaseDataObject.h"

#include <memory>

namespace tinyxml2 {
class XMLDocument;
}

namespace Quarx::Serialization {

/// A whole XML document, seen as the stream over its root element.
class CXmlDataObject : public CXmlBaseDataObject {
public:
    /// Starts with the XML declaration and an empty root.
    explicit CXmlDataObject(const char* rootName, EMode mode = kAttributes);
    ~CXmlDataObject() override;

    /// Both replace the document, whatever its root is called. After a failure there is no root, and every read
    /// and write fails. A length of -1 means up to the terminator. A document is refused unread when it is larger
    /// than 64 MiB or an element of it has more than 4096 attributes; a file, also when it is no regular file.
    bool LoadFile(const char* path);
    bool Parse(const char* text, int length = -1);

    /// Writes the indented form. When that fails, the file that was there is left as it was.
    bool SaveFile(const char* path) const;
    /// The compact form.
    Core::CCharString ToText() const;
    /// Hands out the compact form as a `new[]` text and answers true.
    bool ToText(char*& text) const;

    /// Appends a declaration and an element, which becomes the root only if the document had none.
    void CreateRoot(const char* name);

private:
    bool ParseBounded(const char* text, std::size_t size);
    bool BindToRoot(bool loaded);

    std::unique_ptr<tinyxml2::XMLDocument> m_document;
};

} // namespace Quarx::Serialization
