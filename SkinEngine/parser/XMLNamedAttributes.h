#pragma once

#include "foundation/core/NamedAttributes.h"

namespace Quarx::AppEngine {

/// A text of the XML reader, which is UTF-16, as UTF-8, whatever the locale. The reader must have been started.
Core::CCharString TranscodeXmlText(const char16_t* text);

/// The attributes of an element, filled from the texts of the XML reader.
class CXMLNamedAttributes : public Containers::CNamedAttributes {
public:
    void SetAttribute(const char16_t* name, const char16_t* value) {
        SetValue(TranscodeXmlText(name), TranscodeXmlText(value));
    }
};

} // namespace Quarx::AppEngine
