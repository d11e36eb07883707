/*
 * Looks up a text by name and turns it into a typed result. The number readers judge by what the
 * conversion returns, not by the number itself, so a stored zero is kept and not taken for a
 * missing value.
 */
#include "foundation/serialization/AttributeValues.h"

#include "foundation/core/TextFunctions.h"
#include "foundation/system/FilePath.h"

#include <cstdint>
#include <cstdlib>

namespace Quarx::Containers {

bool IsAttributeEqual(const IConstNamedAttributes& attributes, const char* name, const char* expected) {
    // A null `expected` answers false before the comparison, so it cannot match an absent name.
    return expected && Core::SafeStrEqual(attributes.GetValue(name), expected);
}

int GetIntAttribute(const IConstNamedAttributes& attributes, const char* name, int fallback) {
    int value = 0;
    return Core::TextToInt(attributes.GetValue(name), value) > 0 ? value : fallback;
}

float GetFloatAttribute(const IConstNamedAttributes& attributes, const char* name, float fallback) {
    return static_cast<float>(GetDoubleAttribute(attributes, name, fallback));
}

double GetDoubleAttribute(const IConstNamedAttributes& attributes, const char* name, double fallback) {
    double value = 0;
    return Core::TextToDouble(attributes.GetValue(name), value) > 0 ? value : fallback;
}

Graphics::CRGBColor GetColorAttribute(const IConstNamedAttributes& attributes, const char* name,
                                      Graphics::CRGBColor fallback) {
    const char* text = attributes.GetValue(name);
    if (Core::FindCharInText(text, '#') < 0)
        return fallback;
    // `strtoul` saturates at the largest `unsigned long`, whose width differs between platforms;
    // the clamp gives an overflowing number the same result on each. The casts keep the low eight
    // bits: "#FF8000" is read as 0xFF8000 and gives 255, 128 and 0.
    const auto rgb = std::min<unsigned long>(std::strtoul(text + 1, nullptr, 16), UINT32_MAX);
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb)};
}

std::optional<Core::CCharString> GetPathAttribute(const IConstNamedAttributes& attributes, const char* name,
                                                  const char* baseFolder) {
    const char* text = attributes.GetValue(name);
    if (!text)
        return std::nullopt;
    System::CFilePath path(text);
    path.Normalize();
    path.MakeAbsolute(baseFolder ? baseFolder : "");
    // `baseFolder` enters the path only with `MakeAbsolute`, so the joined path is normalised once
    // more.
    path.Normalize();
    return path.GetString();
}

} // namespace Quarx::Containers
