/*
 * Stores named, typed items in one XML element, as attributes or child elements depending on the
 * mode, and reads them back from their text. Scalar writes format their value and meet in
 * `WriteText`, which removes the old item before it stores the new one; scalar reads parse what
 * `GetItemText` finds. A nested object gets its own stream over a child element, with the same
 * mode and context. Searches for child elements may build an index, which from then on must hear
 * of each child appended or deleted. Once a write has passed a bound, the document remembers it
 * and later text writes fail.
 */
#include "foundation/serialization/XmlBaseDataObject.h"

#include "foundation/core/ClassicLocale.h"
#include "foundation/core/TextFunctions.h"
#include "foundation/serialization/DocumentBounds.h"
#include "foundation/serialization/XmlBoundedDocument.h"
#include "foundation/serialization/XmlTextPrinter.h"
#include "foundation/text/Codecs.h"
#include "foundation/text/Utf8.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

namespace Quarx::Serialization {
namespace {

using Containers::IConstNamedAttributes;
using tinyxml2::XMLElement;
using tinyxml2::XMLUtil;

constexpr const char* kNameAttribute = "name";
/// Children searched one by one before the stream indexes them all.
constexpr int kUnindexedSearchLength = 16;
// Nine significant digits are enough to bring a float back exactly, and seventeen a double, so
// both counts leave a margin.
constexpr int kFloatDigits = 11;
constexpr int kDoubleDigits = 20;

// Bytes go to the library as unsigned, since its tests tell ASCII from the bytes of longer UTF-8
// sequences by value. "a-1" is a name, "1a" and the empty text are not.
bool IsXmlName(std::string_view name) {
    return !name.empty() && XMLUtil::IsNameStartChar(static_cast<unsigned char>(name.front())) &&
           std::ranges::all_of(name, XMLUtil::IsNameChar);
}

// An empty text answers false, so it is stored as plain text and not as character data.
bool IsOnlyWhiteSpace(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, XMLUtil::IsWhiteSpace);
}

/// Character data keeps a reference as it stands, so a text that the printer writes with one is no character data.
bool CanBeCharacterData(std::string_view text) {
    return std::ranges::none_of(text, CXmlTextPrinter::NeedsReference);
}

// With %g the digits are significant digits and trailing zeros go: 0.5 gives "0.5", while the
// float nearest to 0.1 gives "0.10000000149" with 11 digits.
Core::CCharString FormatReal(double value, int digits) {
    Core::CCharString text;
    text.Format("%.*g", digits, value);
    return text;
}

/// Reads the leading number of a text that may be null. Numbers beyond the range of the type saturate.
template <class Number>
bool ParseNumber(const char* text, Number& value) {
    if (!text)
        return false;
    using Limits = std::numeric_limits<Number>;
    // `strtof` and `strtod` take the decimal separator from the locale. Where that is a comma,
    // "1.5" would be read as 1.
    const Core::CScopedClassicLocale classicLocale;
    char* end = nullptr;
    Number parsed{};
    if constexpr (Limits::is_integer) {
        // `strtoll` stops at the limits of long long by itself, and the clamp narrows the result
        // further: "3000000000" read as a 32-bit integer gives 2147483647.
        parsed = static_cast<Number>(std::clamp<long long>(std::strtoll(text, &end, 10), Limits::min(), Limits::max()));
    } else {
        // A successful conversion leaves errno as it was, so an old ERANGE would pass for a new
        // one.
        errno = 0;
        parsed = static_cast<Number>(std::is_same_v<Number, float> ? std::strtof(text, &end) : std::strtod(text, &end));
        // Overflow yields an infinity, which the clamp turns into the largest finite value: "1e50"
        // read as a float gives about 3.4e38. Underflow also sets ERANGE, but its result is in
        // range and stays. The text "inf" sets no error and remains infinite.
        if (errno == ERANGE)
            parsed = std::clamp(parsed, Limits::lowest(), Limits::max());
    }
    // Nothing was converted, as with "" or "abc". The caller's value is still untouched here.
    if (end == text)
        return false;
    value = parsed;
    return true;
}

} // namespace

CXmlBaseDataObject::CXmlBaseDataObject(XMLElement* element, EMode mode, const IConstNamedAttributes* context)
    : m_element(element), m_bounds(CXmlBoundedDocument::Of(element)), m_mode(mode), m_context(context) {
}

// Accepts just the numbers 0 and 1. The text "true" fails because it has no leading number, "2"
// because it is out of range, and `value` then keeps what it had.
bool CXmlBaseDataObject::ReadBool(const char* name, bool& value) const {
    std::int32_t number = 0;
    if (!ReadInt(name, number) || (number != 0 && number != 1))
        return false;
    value = number == 1;
    return true;
}

bool CXmlBaseDataObject::ReadInt(const char* name, std::int32_t& value) const {
    return ParseNumber(GetItemText(name), value);
}

bool CXmlBaseDataObject::ReadInt64(const char* name, std::int64_t& value) const {
    return ParseNumber(GetItemText(name), value);
}

bool CXmlBaseDataObject::ReadFloat(const char* name, float& value) const {
    return ParseNumber(GetItemText(name), value);
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& value) const {
    return ParseNumber(GetItemText(name), value);
}

bool CXmlBaseDataObject::ReadString(const char* name, char*& text) const {
    // Asked first because a null text alone does not tell a missing item, which fails, from one
    // without a text, which reads as "".
    if (!HasItem(name))
        return false;
    const char* stored = GetItemText(name);
    text = Core::DuplicateText(stored ? stored : "");
    return true;
}

bool CXmlBaseDataObject::ReadNewData(const char* name, void*& data, unsigned int& size) const {
    const char* text = FindBase64Text(name);
    if (!text)
        return false;
    int count = 0;
    // An item without a text succeeds with null data and size 0. Otherwise the decoded block
    // passes to the caller, who must free it.
    data = *text ? CoreUtilities::Base64Decode(text, count).release() : nullptr;
    size = static_cast<unsigned int>(count);
    return true;
}

// The kind of the child element is not checked, so the object itself must cope with unexpected
// content. False means either that there is no such element or that the object refused it.
bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& object) const {
    XMLElement* element = FindItemElement(name);
    return element && object.DeSerializeFrom(CXmlBaseDataObject(element, m_mode, m_context));
}

bool CXmlBaseDataObject::ReadData(const char* name, void* buffer, unsigned int& size) const {
    const char* text = FindBase64Text(name);
    if (!text)
        return false;
    // `size` comes in as the room in the buffer and goes out as the size needed, even on failure.
    // For an item of 5 bytes and room for 4, the answer is false, `size` is 5 and the buffer is
    // untouched. A null buffer just asks for the size and succeeds.
    const unsigned int room = size;
    size = static_cast<unsigned int>(CoreUtilities::Base64DecodedSize(text, Core::SafeStrLen(text)));
    if (buffer && room >= size)
        CoreUtilities::Base64DecodeInto(static_cast<unsigned char*>(buffer), text);
    return !buffer || room >= size;
}

bool CXmlBaseDataObject::WriteBool(const char* name, bool value) {
    return WriteText(name, "BOOL", value ? "1" : "0");
}

bool CXmlBaseDataObject::WriteInt(const char* name, std::int32_t value) {
    return WriteText(name, "INTEGER", std::to_string(value).c_str());
}

bool CXmlBaseDataObject::WriteInt64(const char* name, std::int64_t value) {
    return WriteText(name, "INTEGER64", std::to_string(value).c_str());
}

bool CXmlBaseDataObject::WriteFloat(const char* name, float value) {
    return WriteText(name, "FLOAT", FormatReal(value, kFloatDigits));
}

bool CXmlBaseDataObject::WriteDouble(const char* name, double value) {
    return WriteText(name, "DOUBLE", FormatReal(value, kDoubleDigits));
}

bool CXmlBaseDataObject::WriteString(const char* name, const char* text) {
    // Copied, since the text may be that of the item which it replaces. The document says it is UTF-8, so a text read
    // leniently from a file that is not is written with its stray bytes replaced.
    return WriteText(name, "STRING", CoreUtilities::ToValidUtf8(text ? std::string_view(text) : std::string_view()));
}

bool CXmlBaseDataObject::WriteData(const char* name, const void* data, unsigned int size) {
    const int count = data ? static_cast<int>(size) : 0;
    // Tested before encoding, so that an oversized item costs no text. `CanWrite` comes before the
    // size, since a write that fails on its name must not mark the document. A plain document has
    // no such limit.
    if (m_bounds && CanWrite(name) && static_cast<unsigned int>(count) > Bounds::kMaxDataBytes) {
        m_bounds->SetBoundPassed("an item of it would hold " + std::to_string(count) + " bytes, more than the " +
                                 std::to_string(Bounds::kMaxDataBytes) + " that one item may hold");
        return false;
    }
    return WriteText(name, "DATA", CoreUtilities::Base64Encode(static_cast<const unsigned char*>(data), count));
}

// Does not ask `IsPastBounds`: the element is still made after a bound was passed, and the text
// writes inside it fail.
bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object) {
    if (!CanWrite(name))
        return false;
    RemoveItem(name);
    CXmlBaseDataObject nested(AppendItemElement(name, "OBJECT"), m_mode, m_context);
    return object.SerializeTo(nested);
}

// Both looks are needed. With attributes, a value and an object live in different places; in the
// other modes an element may exist without a text.
bool CXmlBaseDataObject::HasItem(const char* name) const {
    return GetItemText(name) || FindItemElement(name);
}

// With attributes, the name may belong to a value or to an object, so both are removed. True does
// not mean that anything was there.
bool CXmlBaseDataObject::RemoveItem(const char* name) {
    if (!m_element)
        return false;
    if (m_mode == kAttributes)
        m_element->DeleteAttribute(name);
    if (XMLElement* element = FindItemElement(name))
        DeleteChild(element);
    return true;
}

void CXmlBaseDataObject::Clear() {
    if (!m_element)
        return;
    // The index refers to the children, so it goes before they do.
    m_index.reset();
    m_element->DeleteChildren();
    // Attributes are cleared in `kAttributes` mode only. In `kTypedElements` the element's own
    // "name" attribute is what its parent finds it by, and it must survive.
    while (m_mode == kAttributes && m_element->FirstAttribute())
        m_element->DeleteAttribute(m_element->FirstAttribute()->Name());
}

const char* CXmlBaseDataObject::GetElementName() const {
    return m_element ? m_element->Name() : nullptr;
}

// Null may mean a missing item or, in the element modes, one without a text; callers that care ask
// `HasItem` too. The text belongs to the document and ends with the item.
const char* CXmlBaseDataObject::GetItemText(const char* name) const {
    if (m_mode == kAttributes)
        return m_element ? m_element->Attribute(name) : nullptr;
    const XMLElement* element = FindItemElement(name);
    return element ? element->GetText() : nullptr;
}

XMLElement* CXmlBaseDataObject::FindItemElement(const char* name) const {
    if (!m_element || !name)
        return nullptr;
    if (m_index)
        return m_index->Find(name);
    // A short search serves the small objects; a long list is indexed once instead of searched once an item.
    const bool named = m_mode == kTypedElements;
    XMLElement* child = m_element->FirstChildElement();
    for (int searched = 0; child && searched < kUnindexedSearchLength; ++searched) {
        CountItemSearchSteps(1);
        if (named ? child->Attribute(kNameAttribute, name) != nullptr : std::string_view(child->Name()) == name)
            return child;
        child = child->NextSiblingElement();
    }
    // No child left means that the loop saw them all. With 16 children a failed search ends here;
    // with 17 it goes on to build the index.
    if (!child)
        return nullptr;
    m_index = std::make_unique<CXmlItemIndex>(*m_element, named);
    return m_index->Find(name);
}

// An index describes the children of one element, so it cannot outlive a change of element.
void CXmlBaseDataObject::SetElement(XMLElement* element) {
    m_index.reset();
    m_element = element;
    m_bounds = CXmlBoundedDocument::Of(element);
}

void CXmlBaseDataObject::DeleteChild(XMLElement* element) {
    // The index is told while the element still exists and can be looked at.
    if (m_index)
        m_index->Deleting(*element);
    m_element->DeleteChild(element);
}

// With `kTypedElements` the name is merely an attribute value, so "my item" is accepted there and
// refused in the other two modes.
bool CXmlBaseDataObject::CanWrite(const char* name) const {
    return m_element && (m_mode == kTypedElements || IsXmlName(name));
}

bool CXmlBaseDataObject::IsPastBounds() const {
    return m_bounds && !m_bounds->GetBoundPassed().empty();
}

// Needs an element, which `CanWrite` has checked. `WriteText` calls it after removing the old
// item, so replacing an attribute still works in an element that is exactly at the bound. Counting
// stops at the bound.
bool CXmlBaseDataObject::HasRoomForAttribute() const {
    if (!m_bounds)
        return true;
    std::size_t count = 0;
    for (const tinyxml2::XMLAttribute* attribute = m_element->FirstAttribute();
         attribute && count < Bounds::kMaxAttributesPerElement; attribute = attribute->Next())
        ++count;
    if (count < Bounds::kMaxAttributesPerElement)
        return true;
    m_bounds->SetBoundPassed("an element of it would hold more than " +
                             std::to_string(Bounds::kMaxAttributesPerElement) + " attributes");
    return false;
}

bool CXmlBaseDataObject::WriteText(const char* name, const char* kind, const char* text) {
    // Once a write has passed a bound, the document is not written out, and the writes that follow cost nothing.
    if (!CanWrite(name) || IsPastBounds())
        return false;
    // Without this, the element modes would append a second item of the same name, and reads would
    // keep finding the old one.
    RemoveItem(name);
    if (m_mode == kAttributes) {
        if (!HasRoomForAttribute())
            return false;
        m_element->SetAttribute(name, text);
    } else {
        // The parser drops a text of nothing but white space unless it is marked as character data, or holds a
        // reference.
        AppendItemElement(name, kind)
            ->InsertNewText(text)
            ->SetCData(IsOnlyWhiteSpace(text) && CanBeCharacterData(text));
    }
    return true;
}

// Appends at the end, so a replaced item moves behind its siblings.
XMLElement* CXmlBaseDataObject::AppendItemElement(const char* name, const char* kind) {
    XMLElement* element = m_element->InsertNewChildElement(m_mode == kTypedElements ? kind : name);
    if (m_mode == kTypedElements)
        element->SetAttribute(kNameAttribute, name);
    // Told only after the name attribute is set, since in `kTypedElements` mode that is what the
    // index finds the element by.
    if (m_index)
        m_index->Appended(*element);
    return element;
}

/// Null when the item is missing or cut short; empty for an item without a text.
const char* CXmlBaseDataObject::FindBase64Text(const char* name) const {
    const char* text = GetItemText(name);
    // With attributes, a nested object of this name also counts as an item without a text, and so
    // reads as empty data.
    if (!text)
        return HasItem(name) ? "" : nullptr;
    return CoreUtilities::IsBase64Text(text, static_cast<unsigned>(Core::SafeStrLen(text))) ? text : nullptr;
}

} // namespace Quarx::Serialization
