#include "SkinEngine/parser/XmlReader.h"

#include "SkinEngine/parser/BoundedXmlMemory.h"
#include "SkinEngine/parser/XMLNamedAttributes.h"
#include "foundation/text/Utf8.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <algorithm>
#include <cctype>
#include <utility>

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

/// Whether the document's bytes are to be UTF-8: it begins with no mark of a wider encoding, and its declaration names
/// none or UTF-8.
bool IsUtf8Document(std::string_view document) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    constexpr std::string_view kDeclaration = "<?xml";
    if (document.starts_with(kUtf8Mark))
        document.remove_prefix(kUtf8Mark.size());
    else if (document.size() >= 2 && (document[0] == '\0' || document[1] == '\0' || document.starts_with("\xFE\xFF") ||
                                      document.starts_with("\xFF\xFE")))
        return false;
    if (!document.starts_with(kDeclaration))
        return true;
    const std::string_view declaration = document.substr(0, document.find("?>"));
    const size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return true;
    const size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string_view::npos)
        return true;
    const size_t close = declaration.find(declaration[open], open + 1);
    std::string name(declaration.substr(open + 1, close == std::string_view::npos ? 0 : close - open - 1));
    std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name == "utf-8" || name == "utf8";
}

/// The line and the column, both from 1 and the column in characters, where the byte at `offset` of a UTF-8 text
/// stands. Lines end as XML ends them: at a line feed, a carriage return, or both.
std::pair<int, int> Locate(std::string_view text, size_t offset) {
    int line = 1;
    int column = 1;
    for (size_t index = 0; index < offset; ++index) {
        const char byte = text[index];
        if (byte == '\n' || (byte == '\r' && (index + 1 == text.size() || text[index + 1] != '\n'))) {
            ++line;
            column = 1;
        } else if (byte != '\r' && (static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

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
    void ReportFatal(int line, const char* message) const { Report(Severity::Fatal, line, message); }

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
    // The library reads ahead of where it stands, so it would place a faulty byte at the line that it had reached.
    if (const auto fault = IsUtf8Document(document) ? CoreUtilities::FindUtf8Fault(document) : std::nullopt) {
        const auto [line, column] = Locate(document, fault->offset);
        const Core::CCharString message =
            Core::CCharString("at column ") + Core::IntToString(column) + ", " + fault->description;
        return m_handler->ReportFatal(line, message);
    }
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
