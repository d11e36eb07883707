#pragma once

#include <string>
#include <tinyxml2.h>

namespace Quarx::Serialization {

/// An XML document that keeps the first bound that a write into it would have passed: such a document is not written
/// out, since it could not be read back. One thread at a time.
class CXmlBoundedDocument : public tinyxml2::XMLDocument {
public:
    /// The document of the element when it is one of these, or null.
    static CXmlBoundedDocument* Of(tinyxml2::XMLElement* element);

    /// Empty while every write kept to the bounds.
    const std::string& GetBoundPassed() const { return m_boundPassed; }
    /// Keeps the first reason only.
    void SetBoundPassed(std::string reason);
    void ClearBoundPassed() { m_boundPassed.clear(); }

private:
    std::string m_boundPassed;
};

} // namespace Quarx::Serialization
