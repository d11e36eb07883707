#include "SkinEngine/parser/XMLNamedAttributes.h"

#include <xercesc/util/TransService.hpp>

namespace Quarx::AppEngine {

Core::CCharString TranscodeXmlText(const char16_t* text) {
    constexpr char16_t kLastAsciiUnit = 0x7F;
    const std::u16string_view units = text ? text : u"";
    if (std::ranges::any_of(units, [](char16_t unit) { return unit > kLastAsciiUnit; }))
        return reinterpret_cast<const char*>(xercesc::TranscodeToStr(text, "UTF-8").str());

    // Nearly every text of a skin is ASCII, and the library would build a transcoder for each.
    char* bytes = new char[units.size() + 1];
    *std::ranges::copy(units, bytes).out = '\0';
    return {bytes, true};
}

} // namespace Quarx::AppEngine
