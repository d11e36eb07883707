#pragma once

#include "SkinEngine/model/elements/ModelElement.h"
#include "foundation/geometry/Align.h"
#include "foundation/geometry/Geometry.h"
#include "foundation/serialization/AttributeValues.h"

#include <initializer_list>
#include <optional>
#include <utility>

namespace Quarx::Graphics {
class IFontDescription;
}

// The attribute values that many elements share. Keywords are compared exactly.
namespace Quarx::AppEngine {

using SkinAttributes = Containers::IConstNamedAttributes;

/// The fallback of a whole number that may be left out.
inline constexpr int kNotGiven = -1;

/// A flag that is on by default is cleared by exactly "false".
inline bool IsFalse(const SkinAttributes& attributes, const char* name) {
    return Containers::IsAttributeEqual(attributes, name, "false");
}

template <class T>
T ReadKeyword(const SkinAttributes& attributes, const char* name,
              std::initializer_list<std::pair<const char*, std::type_identity_t<T>>> keywords, T fallback) {
    for (const auto& [keyword, value] : keywords) {
        if (Containers::IsAttributeEqual(attributes, name, keyword))
            return value;
    }
    return fallback;
}

/// Nothing for an attribute that is absent, no number, or kNotGiven.
std::optional<int> ReadOptionalInt(const SkinAttributes& attributes, const char* name);

/// How large a widget's cell is.
struct SWidgetSize {
    Core::C2DSize size = {};
    /// An automatic extent follows the elements inside the widget.
    bool autoWidth = false;
    bool autoHeight = false;
    /// Otherwise the cell takes the size that the widget has when the skin is first laid out.
    bool givenToCell = true;
    /// The cell takes every size that the widget takes later, as a text whose width follows its value.
    bool followsWidget = false;
};

/// "width" and "height", at least 0. One that is absent is automatic, and that of the fallback.
SWidgetSize ReadWidgetSize(const SkinAttributes& attributes, const Core::C2DSize& fallback = {});

/// The same with nothing automatic.
SWidgetSize ReadFixedWidgetSize(const SkinAttributes& attributes, const Core::C2DSize& fallback);

/// Centred unless the attribute names a side.
Core::Align::EHAlign ReadHAlign(const SkinAttributes& attributes, const char* name);
Core::Align::EVAlign ReadVAlign(const SkinAttributes& attributes, const char* name);

/// The number before a final percent sign, as a fraction.
std::optional<float> ReadPercentage(const SkinAttributes& attributes, const char* name);

/// A fraction or a percentage, limited to the range from 0 to 1. Nothing when absent or empty.
std::optional<float> ReadOpacity(const SkinAttributes& attributes, const char* name);

/// Changes what the "font_..." attributes and "text_decoration" name, and leaves the rest. Of a list of families in
/// "font_face" only the first `SkinBounds::kMaxFontFamilies` are taken; the answer is false when there were more.
bool ReadFontAttributes(Graphics::IFontDescription& font, const SkinAttributes& attributes);

/// The warning for a "font_face" of more families than a font takes.
Core::CCharString GetTooManyFontFamiliesText();

/// An EImageDrawMode, from "repeat" and "stretch".
int ReadImageDrawMode(const SkinAttributes& attributes);

/// From 0 for solid to 4 for "dash_dot_dot".
int ReadPenStyle(const SkinAttributes& attributes, const char* name);

inline bool IsBarGraphStyle(const SkinAttributes& attributes, const char* name) {
    return Containers::IsAttributeEqual(attributes, name, "bargraph");
}

inline bool IsCurveStyle(const SkinAttributes& attributes, const char* name) {
    return Containers::IsAttributeEqual(attributes, name, "curve");
}

inline bool IsVertical(const SkinAttributes& attributes, const char* name = "orientation") {
    return Containers::IsAttributeEqual(attributes, name, "vertical");
}

inline bool IsHorizontal(const SkinAttributes& attributes, const char* name = "orientation") {
    return Containers::IsAttributeEqual(attributes, name, "horizontal");
}

/// An EModifierKey, from "reset_modifier_key".
int ReadResetModifierKey(const SkinAttributes& attributes);

} // namespace Quarx::AppEngine
