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
        // Marks, embeddings, overrides and isolates would make the rest of the line read in another order.
        {"\xE2\x80\xAE"
         "txt.exe \xE2\x80\x8E\xE2\x80\x8F \xE2\x80\xAA\xE2\x80\xAC \xE2\x81\xA6\xE2\x81\xA9 \xD8\x9C",
         ELineBreaks::kEscape, "\\u202Etxt.exe \\u200E\\u200F \\u202A\\u202C \\u2066\\u2069 \\u061C"},
        // Their neighbours in those blocks, and sequences cut short, are text.
        {"\xE2\x80\x94 \xE2\x80\xAF \xE2\x81\xA5 \xE2\x81\xAA \xD8\x9B \xE2\x80", ELineBreaks::kEscape,
         "\xE2\x80\x94 \xE2\x80\xAF \xE2\x81\xA5 \xE2\x81\xAA \xD8\x9B \xE2\x80"},
    };
    for (const auto& [text, lineBreaks, shown] : cases)
        EXPECT_EQ(EscapeControlCharacters(text, lineBreaks), shown) << text;
}

} // namespace
} // namespace Quarx::Platform
