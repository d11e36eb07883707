#include "SkinEngine/parser/XmlReader.h"

#include "SkinEngine/parser/XMLNamedAttributes.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace Quarx::AppEngine {

using namespace xercesc;

namespace {

constexpr XMLSize_t kMaxEntityExpansions = 10000;

class CPlatform {
public:
    CPlatform() { XMLPlatformUtils::Initialize("en_US"); }
    CPlatform(const CPlatform&) = delete;
    CPlatform& operator=(const CPlatform&) = delete;
    ~CPlatform() { XMLPlatformUtils::Terminate(); }
};

void Confine(SAX2XMLReader& reader, SecurityManager& limits) {
    reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(XMLUni::fgXercesLoadSchema, false);
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    limits.setEntityExpansionLimit(kMaxEntityExpansions);
    reader.setProperty(XMLUni::fgXercesSecurityManager, &limits);
}

} // namespace

class CXmlReader::CHandler final : public DefaultHandler {
public:
    explicit CHandler(CCallbacks callbacks) : m_callbacks(std::move(callbacks)) {}

    const Locator* GetLocator() const { return m_locator; }

    void setDocumentLocator(const Locator* locator) override { m_locator = locator; }

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* name, const Attributes& source) override {
        CXMLNamedAttributes attributes;
        for (XMLSize_t index = 0; index < source.getLength(); ++index)
            attributes.SetAttribute(source.getQName(index), source.getValue(index));
        m_callbacks.startElement(TranscodeXmlText(name), attributes);
    }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh* name) override {
        m_callbacks.endElement(TranscodeXmlText(name));
    }
    void warning(const SAXParseException& problem) override { Report(Severity::Warning, problem); }
    void error(const SAXParseException& problem) override { Report(Severity::Error, problem); }
    void fatalError(const SAXParseException& problem) override { Report(Severity::Fatal, problem); }

private:
    void Report(Severity severity, const SAXParseException& problem) const {
        m_callbacks.problem(severity, static_cast<int>(problem.getLineNumber()),
                            TranscodeXmlText(problem.getMessage()));
    }

    CCallbacks m_callbacks;
    const Locator* m_locator = nullptr;
};

bool CXmlReader::Initialize() {
    try {
        static const CPlatform platform;
        return true;
    } catch (const XMLException&) {
        return false;
    }
}

CXmlReader::CXmlReader(CCallbacks callbacks) : m_handler(std::make_unique<CHandler>(std::move(callbacks))) {
}

CXmlReader::~CXmlReader() = default;

void CXmlReader::Read(std::string_view document) {
    try {
        SecurityManager limits;
        const std::unique_ptr<SAX2XMLReader> reader(XMLReaderFactory::createXMLReader());
        Confine(*reader, limits);
        reader->setContentHandler(m_handler.get());
        reader->setErrorHandler(m_handler.get());
        reader->parse(MemBufInputSource(reinterpret_cast<const XMLByte*>(document.data()), document.size(), ""));
    } catch (const OutOfMemoryException&) {
        throw std::bad_alloc();
    }
}

int CXmlReader::GetLine() const {
    const Locator* locator = m_handler->GetLocator();
    return locator ? static_cast<int>(locator->getLineNumber()) : 0;
}

int CXmlReader::GetColumn() const {
    const Locator* locator = m_handler->GetLocator();
    return locator ? static_cast<int>(locator->getColumnNumber()) : 0;
}

} // namespace Quarx::AppEngine
