#include "platform/system/ControlCharacters.h"

#include <gtest/gtest.h>

namespace Quarx::Platform {
namespace {

TEST(ControlCharacters, EveryOneIsShownAndNothingElseChanges) {
    const struct {
        std::string text;
        ELineBreaks lineBreaks;
        const char* shown;
    } cases[] = {
        {"\x1B]0;title\a\rError", ELineBreaks::kEscape, "\\x1B]0;title\\x07\\x0DError"},
        {"a\nb\tc\x7F", ELineBreaks::kEscape, "a\\x0Ab\\x09c\\x7F"},
        {"a\nb\tc\x7F", ELineBreaks::kKeep, "a\nb\tc\\x7F"},
        {"C1 \xC2\x85 and \xC2\x9B, not \xC2\xA0 or \xC3\xA9", ELineBreaks::kEscape,
         "C1 \\u0085 and \\u009B, not \xC2\xA0 or \xC3\xA9"},
        {std::string("nul\0end", 7), ELineBreaks::kEscape, "nul\\x00end"},
        {"ends in a lead byte \xC2", ELineBreaks::kEscape, "ends in a lead byte \xC2"},
    };
    for (const auto& [text, lineBreaks, shown] : cases)
        EXPECT_EQ(EscapeControlCharacters(text, lineBreaks), shown) << text;
}

} // namespace
} // namespace Quarx::Platform
