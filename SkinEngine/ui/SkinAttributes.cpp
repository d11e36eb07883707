/*
 * Turns the text attributes of skin elements into sizes, alignments, opacities, fonts and drawing
 * modes. Readers that return an optional leave the choice of a default to the caller, while the
 * keyword readers bring their own fallback. `ReadFontAttributes` changes a font that already holds
 * the inherited values, so an attribute that is not given leaves its property as it was. Its
 * lengths pass through `SFontLength`, which tells absolute, relative and percentage values apart.
 */
#include "SkinEngine/ui/SkinAttributes.h"

#include "SkinEngine/parser/SkinBounds.h"
#include "datamodel/Helpers.h"
#include "foundation/core/Numbers.h"
#include "foundation/core/TextFunctions.h"
#include "graphics/drawers/ImageGraphics.h"
#include "graphics/fonts/FontDescription.h"
#include "gui/input/Event.h"

#include <cstring>

namespace Quarx::AppEngine {

using namespace Containers;
using namespace Graphics;

namespace {

/// A length of a font, which may be relative to the inherited one.
struct SFontLength {
    int number;
    bool isPercentage;
    bool isSigned;

    // Computed in double, since the product could overflow an int; the result is then held within
    // the range of int. 150 percent of 12 gives 18.
    int PercentOf(int inherited) const { return Core::SaturateToInt(double(inherited) * number / 100); }

    // With 12 inherited, "20" gives 20, "50%" gives 6, "+2" gives 14 and "+50%" gives 12 + 6 = 18.
    int ApplyTo(int inherited) const {
        const int length = isPercentage ? PercentOf(inherited) : number;
        return isSigned ? Core::SaturateToInt(double(inherited) + length) : length;
    }
};

std::optional<SFontLength> ReadFontLength(const SkinAttributes& attributes, const char* name) {
    const char* text = attributes.GetValue(name);
    int number = 0;
    if (Core::TextToInt(text, number) <= 0)
        return std::nullopt;
    // The number keeps its own sign, so "-2" is stored as -2 and later added. The signs and the
    // percent sign are looked for anywhere in the text.
    return SFontLength{number, std::strchr(text, '%') != nullptr, std::strpbrk(text, "+-") != nullptr};
}

/// Unlike in the height alone, a sign makes the number a count of pixels even before a percent sign.
void SetFontSize(IFontDescription& font, const SFontLength& size) {
    // With a height of 12, "150%" gives 18, but "+50%" gives 12 + 50 = 62. A reduction such as
    // "-20" stops at 0.
    const bool scales = size.isPercentage && !size.isSigned;
    const int height = SFontLength{size.number, scales, size.isSigned}.ApplyTo(font.GetHeight());
    font.SetHeight(size.isSigned ? std::max(height, 0) : height);
    // Only a plain percentage scales the width along with the height; any other size resets it to
    // 0, whatever was inherited.
    font.SetWidth(scales ? size.PercentOf(font.GetWidth()) : 0);
}

} // namespace

std::optional<int> ReadOptionalInt(const SkinAttributes& attributes, const char* name) {
    // `kNotGiven` serves as the default value, which tells a missing attribute from one that is
    // given as 0.
    const int value = GetIntAttribute(attributes, name, kNotGiven);
    return value == kNotGiven ? std::nullopt : std::optional(value);
}

SWidgetSize ReadWidgetSize(const SkinAttributes& attributes, const Core::C2DSize& fallback) {
    const std::optional<int> width = ReadOptionalInt(attributes, "width");
    const std::optional<int> height = ReadOptionalInt(attributes, "height");
    // The two flags are true where the attribute is missing and the fallback was taken. Negative
    // sizes become 0, including those of the fallback.
    return {
        {std::max(width.value_or(fallback.width), 0), std::max(height.value_or(fallback.height), 0)}, !width, !height};
}

SWidgetSize ReadFixedWidgetSize(const SkinAttributes& attributes, const Core::C2DSize& fallback) {
    // Passes on the size alone, so the result does not tell which sides came from the fallback.
    return {ReadWidgetSize(attributes, fallback).size};
}

Core::Align::EHAlign ReadHAlign(const SkinAttributes& attributes, const char* name) {
    using namespace Core::Align;
    return ReadKeyword(attributes, name, {{"left", kLeft}, {"right", kRight}}, kHCenter);
}

Core::Align::EVAlign ReadVAlign(const SkinAttributes& attributes, const char* name) {
    using namespace Core::Align;
    return ReadKeyword(attributes, name, {{"top", kTop}, {"bottom", kBottom}}, kVCenter);
}

// The percent sign is required at the very end: "50%" gives 0.5, while "50" gives no value. The
// range is not limited, so "150%" gives 1.5.
std::optional<float> ReadPercentage(const SkinAttributes& attributes, const char* name) {
    const Core::CCharString text = attributes.GetValue(name);
    double number = 0;
    if (!text.View().ends_with('%') || !text.ToDouble(number))
        return std::nullopt;
    return static_cast<float>(number / 100);
}

std::optional<float> ReadOpacity(const SkinAttributes& attributes, const char* name) {
    const char* text = attributes.GetValue(name);
    if (!text || !*text)
        return std::nullopt;
    // This is the value of full opacity in the unit of the text, and also the default for the
    // number. Both "50%" and "0.5" give 0.5, and "250%" is cut to 1.
    const float opaque = std::strchr(text, '%') ? 100 : 1;
    return static_cast<float>(DataModel::ClampToRange(GetFloatAttribute(attributes, name, opaque) / opaque, 0, 1));
}

/// The first families of a list separated by commas, and whether that is all of them. The system's matching of a
/// font takes time in the square of the number of families.
std::pair<std::string_view, bool> TakeFirstFamilies(std::string_view face) {
    std::size_t end = 0;
    for (int family = 0; family < SkinBounds::kMaxFontFamilies; ++family) {
        // `end` moves just past each comma found. If the limit were 2, "A,B" would run out of
        // commas and be returned whole, while "A,B,C" would pass the second comma and return "A,B"
        // with false.
        end = face.find(',', end);
        if (end == std::string_view::npos)
            return {face, true};
        ++end;
    }
    return {face.substr(0, end - 1), false};
}

// Answers false only if the list of families was cut; `GetTooManyFontFamiliesText` has the message
// for that case.
bool ReadFontAttributes(IFontDescription& font, const SkinAttributes& attributes) {
    bool whole = true;
    if (const char* face = attributes.GetValue("font_face")) {
        const auto [families, all] = TakeFirstFamilies(face);
        // The view may end in the middle of the text and has no terminator there, so it is copied
        // into a string first.
        font.SetFace(std::string(families).c_str());
        whole = all;
    }
    // The size comes first because height and width build on its result: a "font_size" of "20"
    // with a "font_height" of "50%" gives a height of 10. An explicit width also replaces the one
    // that the size has set.
    if (const auto size = ReadFontLength(attributes, "font_size"))
        SetFontSize(font, *size);
    if (const auto height = ReadFontLength(attributes, "font_height"))
        font.SetHeight(height->ApplyTo(font.GetHeight()));
    if (const auto width = ReadFontLength(attributes, "font_width"))
        font.SetWidth(width->ApplyTo(font.GetWidth()));
    // The current value of the font is the fallback here and for the keywords below, which is how
    // these properties are inherited.
    font.SetWeight(ReadKeyword(attributes, "font_weight", {{"bold", kFontWeightBold}, {"normal", kFontWeightNormal}},
                               font.GetWeight()));
    font.SetUnderline(
        ReadKeyword(attributes, "text_decoration", {{"underline", true}, {"none", false}}, font.IsUnderline()));
    font.SetItalic(ReadKeyword(attributes, "font_style", {{"italic", true}, {"normal", false}}, font.IsItalic()));
    font.SetQuality(ReadKeyword(attributes, "font_quality",
                                {{"default", kFontQualityDefault},
                                 {"anti_alias", kFontQualityAntiAlias},
                                 {"cleartype", kFontQualityClearType},
                                 {"no_anti_alias", kFontQualityNoAntiAlias}},
                                font.GetQuality()));
    // The check is needed because the default is 0: without it, a missing attribute would erase an
    // inherited angle.
    if (attributes.GetValue("font_escapement"))
        font.SetEscapement(GetFloatAttribute(attributes, "font_escapement", 0));
    return whole;
}

Core::CCharString GetTooManyFontFamiliesText() {
    const Core::CCharString most = Core::IntToString(SkinBounds::kMaxFontFamilies);
    return "font_face: a list of more than " + most + " families: only the first " + most + " are used";
}

int ReadImageDrawMode(const SkinAttributes& attributes) {
    // If both attributes are true, "stretch" wins over "repeat".
    if (IsTrue(attributes, "stretch"))
        return kImageStretched;
    return IsTrue(attributes, "repeat") ? kImageTiled : kImageAtOrigin;
}

int ReadPenStyle(const SkinAttributes& attributes, const char* name) {
    return ReadKeyword(attributes, name, {{"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}}, 0);
}

int ReadResetModifierKey(const SkinAttributes& attributes) {
    return ReadKeyword(attributes, "reset_modifier_key", {{"ctrl", GUI::kModifierControl}}, GUI::kModifierAlt);
}

} // namespace Quarx::AppEngine
