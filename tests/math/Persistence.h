#pragma once

#include "foundation/serialization/RuntimeDeSerializer.h"
#include "math/Function.h"
#include "tests/support/XmlText.h"

#include <gtest/gtest.h>

namespace Quarx::Math {

using Testing::ReadXml;
using Testing::ToXml;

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
