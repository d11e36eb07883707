#pragma once

#include "foundation/serialization/RuntimeDeSerializer.h"
#include "foundation/serialization/XmlDataObject.h"
#include "math/Function.h"

#include <gtest/gtest.h>

namespace Quarx::Math {

inline std::string ToXml(const Serialization::ISerialize& object) {
    Serialization::CXmlDataObject document("Test");
    EXPECT_TRUE(object.SerializeTo(document));
    return document.ToText().GetString();
}

inline bool ReadXml(Serialization::IDeSerialize& object, const std::string& xml) {
    Serialization::CXmlDataObject document("Test");
    EXPECT_TRUE(document.Parse(xml.c_str())) << xml;
    return object.DeSerializeFrom(document);
}

/// Saves the object as XML text and makes it anew through the registry.
template <class Interface>
std::unique_ptr<Interface> Recreate(const std::type_identity_t<Interface>& object) {
    Serialization::TRuntimeDeSerializer<Interface> reader;
    EXPECT_TRUE(ReadXml(reader, ToXml(Serialization::CTypeSerializer(&object))));
    return std::unique_ptr<Interface>(reader.GetLocalSlot());
}

/// The text with the last occurrence of a piece replaced.
inline std::string Damage(std::string text, std::string_view piece, std::string_view replacement) {
    return text.replace(text.rfind(piece), piece.size(), replacement);
}

} // namespace Quarx::Math
