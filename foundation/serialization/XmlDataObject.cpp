#include "foundation/serialization/XmlDataObject.h"

#include "foundation/core/TextFunctions.h"
#include "foundation/serialization/ReplaceFile.h"

#include <tinyxml2.h>

namespace Quarx::Serialization {
namespace {

Core::CCharString Print(const tinyxml2::XMLDocument& document, bool compact) {
    tinyxml2::XMLPrinter printer(nullptr, compact);
    document.Print(&printer);
    return printer.CStr();
}

} // namespace

CXmlDataObject::CXmlDataObject(const char* rootName, EMode mode)
    : CXmlBaseDataObject(nullptr, mode, nullptr), m_document(std::make_unique<tinyxml2::XMLDocument>()) {
    CreateRoot(rootName);
}

CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::LoadFile(const char* path) {
    return BindToRoot(path && m_document->LoadFile(path) == tinyxml2::XML_SUCCESS);
}

bool CXmlDataObject::Parse(const char* text, int length) {
    const auto size = static_cast<std::size_t>(length == -1 ? Core::SafeStrLen(text) : std::max(length, 0));
    return BindToRoot(m_document->Parse(text, size) == tinyxml2::XML_SUCCESS);
}

bool CXmlDataObject::SaveFile(const char* path) const {
    return path && ReplaceFile(path, Print(*m_document, false).View());
}

Core::CCharString CXmlDataObject::ToText() const {
    return Print(*m_document, true);
}

bool CXmlDataObject::ToText(char*& text) const {
    text = ToText().Detach();
    return true;
}

void CXmlDataObject::CreateRoot(const char* name) {
    m_document->InsertEndChild(m_document->NewDeclaration());
    m_document->InsertEndChild(m_document->NewElement(name));
    BindToRoot(true);
}

bool CXmlDataObject::BindToRoot(bool loaded) {
    if (!loaded)
        m_document->Clear();
    SetElement(m_document->RootElement());
    return m_document->RootElement() != nullptr;
}

} // namespace Quarx::Serialization
