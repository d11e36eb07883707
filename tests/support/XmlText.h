#pragma once

#include "foundation/serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <string>

namespace Quarx::Testing {

/// The object as the text of an XML document, which must be written.
inline std::string ToXml(const Serialization::ISerialize& object) {
    Serialization::CXmlDataObject document("Test");
    EXPECT_TRUE(object.SerializeTo(document));
    return document.ToText().GetString();
}

/// Reads the text, which must parse, into the object, and answers what the object answers.
inline bool ReadXml(Serialization::IDeSerialize& object, const std::string& xml) {
    Serialization::CXmlDataObject document("Test");
    EXPECT_TRUE(document.Parse(xml.c_str())) << xml;
    return object.DeSerializeFrom(document);
}

} // namespace Quarx::Testing
