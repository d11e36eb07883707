/*
 * Lets a stream that knows only its element reach the document around it and leave word there of a
 * bound passed.
 */
#include "foundation/serialization/XmlBoundedDocument.h"

#include <utility>

namespace Quarx::Serialization {

CXmlBoundedDocument* CXmlBoundedDocument::Of(tinyxml2::XMLElement* element) {
    return element ? dynamic_cast<CXmlBoundedDocument*>(element->GetDocument()) : nullptr;
}

void CXmlBoundedDocument::SetBoundPassed(std::string reason) {
    if (m_boundPassed.empty())
        m_boundPassed = std::move(reason);
}

} // namespace Quarx::Serialization
