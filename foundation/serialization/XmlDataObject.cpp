/*
 * Owns an XML document and points the inherited stream at its root. Loading and parsing check size
 * and attribute counts before the library parses anything, then end in `BindToRoot`, which must
 * follow a change of the document because the stream holds a bare pointer into it. Saving prints
 * the whole document first and writes it only if `FindBoundPassed` has no objection; `ToText`
 * prints without asking.
 */
#include "foundation/serialization/XmlDataObject.h"

#include "foundation/core/TextFunctions.h"
#include "foundation/serialization/DocumentBounds.h"
#include "foundation/serialization/ReplaceFile.h"
#include "foundation/serialization/XmlBoundedDocument.h"
#include "foundation/serialization/XmlTextPrinter.h"
#include "platform/system/FileContent.h"

#include <algorithm>
#include <string_view>
#include <tinyxml2.h>

namespace Quarx::Serialization {
namespace {

/// The position after the end marker, or the end of the text.
std::size_t Skip(std::string_view text, std::size_t from, std::string_view end) {
    // A missing end marker answers the end of the text, which also ends the scan in
    // `HasFewAttributesPerElement`.
    const std::size_t found = text.find(end, from);
    return found == std::string_view::npos ? text.size() : found + end.size();
}

/// Counts the attributes of the tag at `from`, an '<', and answers the position after it.
std::size_t SkipTag(std::string_view text, std::size_t from, std::size_t& attributes) {
    attributes = 0;
    char quote = 0;
    std::size_t at = from + 1;
    // An equals sign outside quotes stands for one attribute, and a '>' inside quotes does not end
    // the tag: `<a b="x=y" c='>'>` counts 2. A quote is closed only by its own kind.
    for (; at < text.size() && (quote || text[at] != '>'); ++at) {
        const char character = text[at];
        if (quote)
            quote = character == quote ? 0 : quote;
        else if (character == '"' || character == '\'')
            quote = character;
        else if (character == '=')
            ++attributes;
    }
    return at;
}

/// One pass over the text, before the XML library sees it.
bool HasFewAttributesPerElement(std::string_view text) {
    // The first match wins, so "<!" must stay last: it also begins comments and character data,
    // which would then end at the first '>' inside them.
    constexpr std::pair<std::string_view, std::string_view> kNoElement[] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}, {"<!", ">"}};
    // When no '<' is left, `find` answers npos, which is past any size and ends the loop.
    for (std::size_t at = text.find('<'); at < text.size(); at = text.find('<', at)) {
        const auto* skipped = std::ranges::find_if(
            kNoElement, [&](const auto& marks) { return text.substr(at).starts_with(marks.first); });
        std::size_t attributes = 0;
        at = skipped != std::end(kNoElement) ? Skip(text, at + skipped->first.size(), skipped->second)
                                             : SkipTag(text, at, attributes);
        if (attributes > Bounds::kMaxAttributesPerElement)
            return false;
    }
    return true;
}

Core::CCharString Print(const tinyxml2::XMLDocument& document, bool compact) {
    CXmlTextPrinter printer(compact);
    document.Print(&printer);
    return printer.Finish();
}

} // namespace

// The base is built before `m_document`, so it starts without an element and `CreateRoot` binds it
// afterwards.
CXmlDataObject::CXmlDataObject(const char* rootName, EMode mode)
    : CXmlBaseDataObject(nullptr, mode, nullptr), m_document(std::make_unique<CXmlBoundedDocument>()) {
    CreateRoot(rootName);
}

CXmlDataObject::~CXmlDataObject() = default;

bool CXmlDataObject::LoadFile(const char* path) {
    m_document->ClearBoundPassed();
    const Platform::SFileContent content = Platform::ReadFileContent(path);
    // A file that cannot be read also drops the document held so far.
    return content ? ParseBounded(content.bytes.data(), content.bytes.size()) : BindToRoot(false);
}

bool CXmlDataObject::Parse(const char* text, int length) {
    // Any negative length other than -1 counts as 0, and an empty text does not parse.
    return ParseBounded(text, static_cast<std::size_t>(length == -1 ? Core::SafeStrLen(text) : std::max(length, 0)));
}

bool CXmlDataObject::ParseBounded(const char* text, std::size_t size) {
    m_document->ClearBoundPassed();
    // The order matters: the size is tested before the scan, so an oversized text is never walked
    // through.
    const bool bounded = text && size <= Bounds::kMaxDocumentBytes && HasFewAttributesPerElement({text, size});
    return BindToRoot(bounded && m_document->Parse(text, size) == tinyxml2::XML_SUCCESS);
}

bool CXmlDataObject::SaveFile(const char* path) const {
    if (!path)
        return false;
    // The bound applies to the indented form, which is longer than the compact one, so a document
    // near the limit may pass `ToReadableText` and still not be saved.
    const Core::CCharString text = Print(*m_document, false);
    return FindBoundPassed(text.View().size()).empty() && ReplaceFile(path, text.View());
}

Core::CCharString CXmlDataObject::ToText() const {
    return Print(*m_document, true);
}

bool CXmlDataObject::ToReadableText(Core::CCharString& text, std::string& reason) const {
    text = Print(*m_document, true);
    reason = FindBoundPassed(text.View().size());
    if (!reason.empty())
        text = Core::CCharString();
    return reason.empty();
}

std::string CXmlDataObject::FindBoundPassed(std::size_t textSize) const {
    // A recorded bound comes first: the refused item is absent from the text, so the size alone
    // would look acceptable.
    if (!m_document->GetBoundPassed().empty())
        return m_document->GetBoundPassed();
    // The one more is for the terminator or the line break that a text or a file may end with.
    if (textSize + 1 <= Bounds::kMaxDocumentBytes)
        return {};
    return "its text would take " + std::to_string(textSize) + " bytes, more than the " +
           std::to_string(Bounds::kMaxDocumentBytes - 1) + " that are read back";
}

bool CXmlDataObject::ToText(char*& text) const {
    text = ToText().Detach();
    return true;
}

// After a failed load or parse the document is empty, so this gives it a usable root again.
void CXmlDataObject::CreateRoot(const char* name) {
    m_document->InsertEndChild(m_document->NewDeclaration());
    m_document->InsertEndChild(m_document->NewElement(name));
    BindToRoot(true);
}

bool CXmlDataObject::BindToRoot(bool loaded) {
    if (!loaded)
        m_document->Clear();
    SetElement(m_document->RootElement());
    // Asked even after a successful parse, since a text with nothing but a comment parses and yet
    // has no root.
    return m_document->RootElement() != nullptr;
}

} // namespace Quarx::Serialization
