#include "SkinEngine/parser/SkinBounds.h"
#include "SkinEngine/parser/XmlLibrary.h"
#include "SkinEngine/parser/library/BoundedXmlMemory.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/Locator.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/TransService.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Quarx::AppEngine::XmlLibrary {

using namespace xercesc;

namespace {

using namespace SkinBounds;

// A document's elements and text are read as they come, but an attribute value is built whole, in memory that the
// reader is given sparingly: entities add at most this to the document's own text.
const std::string kTooMuchText = "entities make more than " + std::to_string(kMaxEntityText >> 20) + " MiB of text";

class CPlatform {
public:
    CPlatform() { XMLPlatformUtils::Initialize("en_US"); }
    CPlatform(const CPlatform&) = delete;
    CPlatform& operator=(const CPlatform&) = delete;
    ~CPlatform() { XMLPlatformUtils::Terminate(); }
};

/// A text of the library, which is UTF-16, as UTF-8, whatever the locale.
std::string Transcode(const XMLCh* text) {
    constexpr char16_t kLastAsciiUnit = 0x7F;
    const std::u16string_view units = text ? text : u"";
    if (std::ranges::any_of(units, [](char16_t unit) { return unit > kLastAsciiUnit; }))
        return reinterpret_cast<const char*>(TranscodeToStr(text, "UTF-8").str());
    // Nearly every text of a skin is ASCII, and the library would build a transcoder for each.
    return {units.begin(), units.end()};
}

void Confine(SAX2XMLReader& reader, SecurityManager& limits) {
    reader.setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader.setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader.setFeature(XMLUni::fgXercesLoadSchema, false);
    reader.setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    limits.setEntityExpansionLimit(kMaxEntityExpansions);
    reader.setProperty(XMLUni::fgXercesSecurityManager, &limits);
}

class CHandler final : public DefaultHandler {
public:
    /// Thrown from a callback to stop the reader, once the problem is reported.
    struct CStop {};

    /// `characters`: how many the reader may make of the document.
    CHandler(IEvents& events, XMLSize_t characters) : m_events(events), m_textBudget(characters) {}

    void ReportTooMuchText() const {
        m_events.Problem(GetPosition(), ESeverity::Fatal, GetPosition().line, kTooMuchText.c_str());
    }

    void setDocumentLocator(const Locator* locator) override { m_locator = locator; }

    void startElement(const XMLCh*, const XMLCh*, const XMLCh* name, const Attributes& source) override {
        const XMLSize_t count = source.getLength();
        for (XMLSize_t index = 0; index < count; ++index)
            Spend(XMLString::stringLen(source.getValue(index)));
        m_texts.clear();
        for (XMLSize_t index = 0; index < count; ++index) {
            m_texts.push_back(Transcode(source.getQName(index)));
            m_texts.push_back(Transcode(source.getValue(index)));
        }
        m_attributes.clear();
        for (XMLSize_t index = 0; index < count; ++index)
            m_attributes.push_back({m_texts[2 * index], m_texts[2 * index + 1]});
        m_events.StartElement(GetPosition(), Transcode(name).c_str(), m_attributes);
    }

    void characters(const XMLCh*, const XMLSize_t length) override { Spend(length); }
    void ignorableWhitespace(const XMLCh*, const XMLSize_t length) override { Spend(length); }

    void endElement(const XMLCh*, const XMLCh*, const XMLCh* name) override {
        m_events.EndElement(GetPosition(), Transcode(name).c_str());
    }
    void warning(const SAXParseException& problem) override { Report(ESeverity::Warning, problem); }
    void error(const SAXParseException& problem) override { Report(ESeverity::Error, problem); }
    void fatalError(const SAXParseException& problem) override { Report(ESeverity::Fatal, problem); }

private:
    SPosition GetPosition() const {
        if (!m_locator)
            return {};
        return {static_cast<int>(m_locator->getLineNumber()), static_cast<int>(m_locator->getColumnNumber())};
    }

    void Report(ESeverity severity, const SAXParseException& problem) const {
        m_events.Problem(GetPosition(), severity, static_cast<int>(problem.getLineNumber()),
                         Transcode(problem.getMessage()).c_str());
    }

    void Spend(XMLSize_t characters) {
        if (characters <= m_textBudget) {
            m_textBudget -= characters;
            return;
        }
        ReportTooMuchText();
        throw CStop();
    }

    IEvents& m_events;
    const Locator* m_locator = nullptr;
    XMLSize_t m_textBudget;
    std::vector<std::string> m_texts;     // an element's attributes, name and value, while it is started
    std::vector<SAttribute> m_attributes; // the same, as the events are given them
};

} // namespace

extern "C" [[gnu::visibility("default")]] bool QuarxStartXmlLibrary() {
    static_assert(std::is_same_v<decltype(&QuarxStartXmlLibrary), StartProc>);
    try {
        static const CPlatform platform;
        return true;
    } catch (const XMLException&) {
        return false;
    }
}

extern "C" [[gnu::visibility("default")]] void QuarxReadXmlDocument(std::string_view document, IEvents& events) {
    static_assert(std::is_same_v<decltype(&QuarxReadXmlDocument), ReadProc>);
    CBoundedXmlMemory memory(kMaxReaderMemory);
    SecurityManager limits;
    CHandler handler(events, document.size() + kMaxEntityText);
    std::unique_ptr<SAX2XMLReader> reader; // frees its memory before that memory goes
    try {
        reader.reset(XMLReaderFactory::createXMLReader(&memory));
        Confine(*reader, limits);
        reader->setContentHandler(&handler);
        reader->setErrorHandler(&handler);
        MemBufInputSource source(reinterpret_cast<const XMLByte*>(document.data()), document.size(), "");
        // The document outlives the parse, so the reader reads it in place: a copy of a large skin's text would pass
        // through the caches twice before the first element is read.
        source.setCopyBufToStream(false);
        reader->parse(source);
    } catch (const OutOfMemoryException&) {
        if (!memory.HasRefused())
            throw std::bad_alloc();
        handler.ReportTooMuchText();
    } catch (const CHandler::CStop&) {
    }
}

} // namespace Quarx::AppEngine::XmlLibrary
