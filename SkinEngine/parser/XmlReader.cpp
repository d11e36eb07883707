#include "SkinEngine/parser/XmlReader.h"

#include "SkinEngine/parser/BoundedXmlMemory.h"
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
// Entities may add this many characters to those of the document. Its elements and text are read as they come, but
// an attribute value is built whole, in memory that the reader is given sparingly.
constexpr XMLSize_t kMaxEntityText = XMLSize_t{16} << 20;
constexpr std::size_t kMaxReaderMemory = std::size_t{256} << 20;
constexpr const char* kTooMuchText = "entities make more than 16 MiB of text";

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
    /// Thrown from a callback to stop the reader, once the problem is reported.
    struct CStop {};

    explicit CHandler(CCallbacks callbacks) : m_callbacks(std::move(callbacks)) {}

    const Locator* GetLocator() const { return m_locator; }

    /// Before each document: how many characters the reader may make of it.
    void SetTextBudget(XMLSize_t characters) { m_textBudget = characters; }
    void ReportTooMuchText() const { Report(Severity::Fatal, GetLine(), kTooMuchText); }

    void setDocumentLocator(const Locator* locator) override { m_locator = locator; }

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* name, const Attributes& source) override {
        for (XMLSize_t index = 0; index < source.getLength(); ++index)
            Spend(XMLString::stringLen(source.getValue(index)));
        CXMLNamedAttributes attributes;
        for (XMLSize_t index = 0; index < source.getLength(); ++index)
            attributes.SetAttribute(source.getQName(index), source.getValue(index));
        m_callbacks.startElement(TranscodeXmlText(name), attributes);
    }

    void characters(const XMLCh*, const XMLSize_t length) override { Spend(length); }
    void ignorableWhitespace(const XMLCh*, const XMLSize_t length) override { Spend(length); }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh* name) override {
        m_callbacks.endElement(TranscodeXmlText(name));
    }
    void warning(const SAXParseException& problem) override { Report(Severity::Warning, problem); }
    void error(const SAXParseException& problem) override { Report(Severity::Error, problem); }
    void fatalError(const SAXParseException& problem) override { Report(Severity::Fatal, problem); }

    int GetLine() const { return m_locator ? static_cast<int>(m_locator->getLineNumber()) : 0; }

private:
    void Report(Severity severity, const SAXParseException& problem) const {
        Report(severity, static_cast<int>(problem.getLineNumber()), TranscodeXmlText(problem.getMessage()));
    }
    void Report(Severity severity, int line, const char* message) const {
        m_callbacks.problem(severity, line, message);
    }

    void Spend(XMLSize_t characters) {
        if (characters <= m_textBudget) {
            m_textBudget -= characters;
            return;
        }
        ReportTooMuchText();
        throw CStop();
    }

    CCallbacks m_callbacks;
    const Locator* m_locator = nullptr;
    XMLSize_t m_textBudget = 0;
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
    CBoundedXmlMemory memory(kMaxReaderMemory);
    SecurityManager limits;
    std::unique_ptr<SAX2XMLReader> reader; // frees its memory before that memory goes
    try {
        reader.reset(XMLReaderFactory::createXMLReader(&memory));
        Confine(*reader, limits);
        reader->setContentHandler(m_handler.get());
        reader->setErrorHandler(m_handler.get());
        m_handler->SetTextBudget(document.size() + kMaxEntityText);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size(), "");
        // The document outlives the parse, so the reader reads it in place: a copy of a large skin's text would pass
        // through the caches twice before the first element is read.
        source.setCopyBufToStream(false);
        reader->parse(source);
    } catch (const OutOfMemoryException&) {
        if (!memory.HasRefused())
            throw std::bad_alloc();
        m_handler->ReportTooMuchText();
    } catch (const CHandler::CStop&) {
    }
}

int CXmlReader::GetLine() const {
    return m_handler->GetLine();
}

int CXmlReader::GetColumn() const {
    const Locator* locator = m_handler->GetLocator();
    return locator ? static_cast<int>(locator->getColumnNumber()) : 0;
}

} // namespace Quarx::AppEngine
