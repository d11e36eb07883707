/*
 * Stores objects as XML documents under format names that carry an applicative type and a key.
 * Copying builds the document, then the name, and hands both to the clipboard in one call. Queries
 * and pastes walk the format names to the first match; pastes then parse its data and read the
 * object from it. Typed copies also record a class id, from which a paste can make a new object.
 */
#include "gui/clipboard/ObjectClipboard.h"

#include "foundation/serialization/XmlDataObject.h"
#include "gui/clipboard/Clipboard.h"

#include <optional>

namespace Quarx::Serialization {
namespace {

using Core::CCharString;
using System::IClipboard;

// The prefix and separator both build and parse names, so a change to either makes entries written
// with the old value unreadable.
constexpr std::string_view kPrefix = "_Drovik_-[";
constexpr std::string_view kSeparator = "]-";
constexpr char kRootName[] = "ClipboardData";
constexpr char kClassItem[] = "DataType";
constexpr char kObjectItem[] = "Data";

struct Format {
    std::string name;
    std::string objectKey;
};

/// Nothing for a name that is not one of ours, or is of another applicative type.
std::optional<Format> ParseFormat(const std::string& name, const char* applicativeType) {
    // "_Drovik_-[Shape]-Circle" has a prefix of 10 characters and its separator at 15, so the type
    // is "Shape" and the key starts at 17. The first separator counts: a key may contain "]-", a
    // type must not.
    const size_t separator = name.find(kSeparator);
    if (!name.starts_with(kPrefix) || separator == std::string::npos)
        return {};
    // Null accepts any type, while an empty string accepts only names whose type is empty.
    if (applicativeType && name.substr(kPrefix.size(), separator - kPrefix.size()) != applicativeType)
        return {};
    return Format{name, name.substr(separator + kSeparator.size())};
}

std::optional<Format> FindFormat(const IClipboard& clipboard, const char* objectKey, const char* applicativeType) {
    const std::unique_ptr<Containers::IConstValueIterator<const char*>> names(clipboard.GetFormats());
    if (!names)
        return {};
    for (names->First(); !names->IsEnd(); names->Next()) {
        const std::optional<Format> format = ParseFormat(names->GetValue(), applicativeType);
        // The exact comparison also finds keys that the registry does not know. Otherwise the key
        // is taken as a class id that may be creatable behind the requested interface.
        if (format && (!objectKey || format->objectKey == objectKey ||
                       Runtime::CanCreateObject(format->objectKey.c_str(), objectKey)))
            return format;
    }
    return {};
}

/// Null without a format, and when its data is missing or is no XML.
std::unique_ptr<CXmlDataObject> ReadDocument(const IClipboard& clipboard, const std::optional<Format>& format) {
    const std::unique_ptr<Core::IConstBuffer> buffer(format ? clipboard.GetData(format->name.c_str()) : nullptr);
    if (!buffer || !buffer->GetData())
        return nullptr;
    // The copy is bounded by the buffer's size and adds a terminator, so data without one can
    // still be parsed as a C string.
    const std::string text(static_cast<const char*>(buffer->GetData()), buffer->GetSize());
    auto document = std::make_unique<CXmlDataObject>(kRootName);
    return document->Parse(text.c_str()) ? std::move(document) : nullptr;
}

/// A null class id is left out.
bool WriteDocument(IClipboard& clipboard, const ISerialize& object, const char* classId, const char* objectKey,
                   const char* applicativeType) {
    CXmlDataObject document(kRootName);
    // Everything that can fail while building comes before SetData, so a failed write leaves the
    // clipboard as it was.
    if ((classId && !document.WriteString(kClassItem, classId)) || !document.WriteObject(kObjectItem, object))
        return false;
    CCharString name;
    BuildClipboardFormatName(objectKey, applicativeType, name);
    const CCharString text = document.ToText();
    // The terminating null is stored too: a text of 120 characters takes 121 bytes.
    return !text.IsEmpty() && clipboard.SetData(text.c_str(), text.View().size() + 1, name);
}

} // namespace

void BuildClipboardFormatName(const char* objectKey, const char* applicativeType, CCharString& name) {
    // A null type with the key "Circle" gives "_Drovik_-[]-Circle".
    name = CCharString(kPrefix) + applicativeType + CCharString(kSeparator).c_str() + objectKey;
}

bool CObjectClipboard::Clear() {
    return m_clipboard.Clear();
}

bool CObjectClipboard::CopyTypedObject(const ITypeSerializable& object, const char* objectKey,
                                       const char* applicativeType) {
    const char* classId = object.GetTypeId();
    return classId && WriteDocument(m_clipboard, object, classId, objectKey ? objectKey : classId, applicativeType);
}

bool CObjectClipboard::CopyObject(const ISerialize& object, const char* objectKey, const char* applicativeType) {
    return WriteDocument(m_clipboard, object, nullptr, objectKey, applicativeType);
}

bool CObjectClipboard::HasData(const char* objectKey, const char* applicativeType) const {
    return FindFormat(m_clipboard, objectKey, applicativeType).has_value();
}

bool CObjectClipboard::MayHaveData(const char* objectKey, const char* applicativeType) const {
    // The order matters: for foreign content the answer is true at once, and HasData, which would
    // fetch the formats, is not called.
    return m_clipboard.IsForeign() || HasData(objectKey, applicativeType);
}

bool CObjectClipboard::MayHaveTypedObject(const char* interfaceId, const char* applicativeType) const {
    return m_clipboard.IsForeign() || HasTypedObject(interfaceId, applicativeType);
}

bool CObjectClipboard::WasInterrupted() const {
    return m_clipboard.WasInterrupted();
}

bool CObjectClipboard::HasTypedObject(const char* interfaceId, const char* applicativeType) const {
    // Null is caught here because FindFormat would take it as a match for any key.
    const std::optional<Format> format =
        interfaceId ? FindFormat(m_clipboard, interfaceId, applicativeType) : std::nullopt;
    // A key that is itself a creatable class settles the question without reading the data.
    // Otherwise, as when the key is the interface's own name, the class recorded in the document
    // decides.
    if (format && Runtime::CanCreateObject(format->objectKey.c_str(), interfaceId))
        return true;
    const auto document = ReadDocument(m_clipboard, format);
    const char* classId = document ? document->GetItemText(kClassItem) : nullptr;
    return classId && Runtime::CanCreateObject(classId, interfaceId);
}

bool CObjectClipboard::PasteObject(IDeSerialize& object, const char* objectKey, const char* applicativeType) const {
    const auto document = ReadDocument(m_clipboard, FindFormat(m_clipboard, objectKey, applicativeType));
    return document && document->ReadObject(kObjectItem, object);
}

bool CObjectClipboard::PasteIntoNew(const char* interfaceId, const char* applicativeType, const Creator& create) const {
    const auto document = ReadDocument(m_clipboard, FindFormat(m_clipboard, interfaceId, applicativeType));
    const char* classId = document ? document->GetItemText(kClassItem) : nullptr;
    // The creator keeps ownership and the pointer is only borrowed. If reading then fails,
    // PasteNewObject drops the half-read object and answers null.
    IDeSerialize* object = classId ? create(classId) : nullptr;
    return object && document->ReadObject(kObjectItem, *object);
}

CObjectClipboard GetSystemObjectClipboard() {
    return CObjectClipboard(System::CClipboard::GetInstance());
}

} // namespace Quarx::Serialization
