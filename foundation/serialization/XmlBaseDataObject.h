#pragma once

#include "foundation/serialization/DataStream.h"
#include "foundation/serialization/XmlItemIndex.h"

#include <memory>

namespace tinyxml2 {
class XMLElement;
}

namespace Quarx::Serialization {

class CXmlBoundedDocument;

/// A stream over one XML element that it does not own. Items are texts, so any read converts any item that holds
/// a value of its kind. Without an element every operation fails.
class CXmlBaseDataObject : public virtual IReadWriteDataStream {
public:
    /// In the first two layouts, a write under a name that is no XML name fails.
    enum EMode : std::int32_t {
        kAttributes = 0,   ///< values are attributes and objects are child elements, named by the item
        kElements = 1,     ///< every item is a child element named by the item
        kTypedElements = 2 ///< every item is a child element named by its kind, with the attribute "name"
    };

    CXmlBaseDataObject(tinyxml2::XMLElement* element, EMode mode, const Containers::IConstNamedAttributes* context);
    /// The copy views the same element.
    CXmlBaseDataObject(const CXmlBaseDataObject& other)
        : CXmlBaseDataObject(other.m_element, other.m_mode, other.m_context) {}
    CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;

    using IReadDataStream::ReadNewData;
    using IReadDataStream::ReadObject;

    bool HasChanged() const override { return false; }
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, std::int32_t& value) const override;
    bool ReadInt64(const char* name, std::int64_t& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    /// Never hands out null.
    bool ReadString(const char* name, char*& text) const override;
    bool ReadNewData(const char* name, void*& data, unsigned int& size) const override;
    bool ReadObject(const char* name, IDeSerialize& object) const override;
    bool ReadData(const char* name, void* buffer, unsigned int& size) const override;

    bool WriteBool(const char* name, bool value) override;
    bool WriteInt(const char* name, std::int32_t value) override;
    bool WriteInt64(const char* name, std::int64_t value) override;
    bool WriteFloat(const char* name, float value) override;
    bool WriteDouble(const char* name, double value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* data, unsigned int size) override;
    /// Keeps the element even when the object's `SerializeTo` fails.
    bool WriteObject(const char* name, const ISerialize& object) override;

    const Containers::IConstNamedAttributes* GetContext() const override { return m_context; }
    /// The context is borrowed.
    void SetContext(const Containers::IConstNamedAttributes* context) { m_context = context; }

    bool HasItem(const char* name) const;
    /// Of several items of one name, the first is the one that is read, replaced and removed.
    bool RemoveItem(const char* name);
    void Clear();

    /// These three answer null when there is no such thing.
    const char* GetElementName() const;
    const char* GetItemText(const char* name) const;
    tinyxml2::XMLElement* FindItemElement(const char* name) const;

protected:
    void SetElement(tinyxml2::XMLElement* element);

private:
    bool CanWrite(const char* name) const;
    /// Whether a write into the document has passed a bound already.
    bool IsPastBounds() const;
    /// Whether the element may take one more attribute; when it may not, the document keeps why.
    bool HasRoomForAttribute() const;
    bool WriteText(const char* name, const char* kind, const char* text);
    tinyxml2::XMLElement* AppendItemElement(const char* name, const char* kind);
    const char* FindBase64Text(const char* name) const;
    void DeleteChild(tinyxml2::XMLElement* element);

    tinyxml2::XMLElement* m_element;
    /// The element's document, where it keeps the bounds that a write passed; null for a plain document.
    CXmlBoundedDocument* m_bounds;
    EMode m_mode;
    const Containers::IConstNamedAttributes* m_context;
    /// Made at the first search past the first few children; it follows every child that this stream appends or
    /// deletes, so the element's children must not be changed through another stream while this one lives.
    mutable std::unique_ptr<CXmlItemIndex> m_index;
};

} // namespace Quarx::Serialization
