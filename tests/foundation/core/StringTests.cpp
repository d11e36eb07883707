#include "foundation/core/CharStringTokenizer.h"
#include "foundation/core/Command.h"
#include "foundation/core/TextFunctions.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <climits>
#include <string>

namespace Quarx::Core {
namespace {

TEST(CharString, EveryKindOfEmptyStringReadsAsTheEmptyText) {
    CCharString emptied = "stale";
    emptied.Empty(false);
    for (const CCharString& text : {CCharString(), CCharString(nullptr), CCharString(""), emptied}) {
        EXPECT_EQ(text.GetString(), CCharString::EmptyString);
        EXPECT_TRUE(text == static_cast<const char*>(nullptr));
    }
    EXPECT_STREQ(std::unique_ptr<char[]>(emptied.Detach()).get(), "");
    EXPECT_EQ(emptied.GetBuffer(), nullptr);
}

TEST(CharString, GrowsByHalfAndShrinksOnlyWhenAllowed) {
    CCharString text;
    std::vector<int> capacities;
    while (text.GetLength() < 47) {
        text.Append("x");
        if (capacities.empty() || capacities.back() != text.GetCapacity())
            capacities.push_back(text.GetCapacity());
    }
    EXPECT_EQ(capacities, (std::vector{4, 8, 12, 20, 32, 48}));
    text.Truncate(31);
    EXPECT_EQ(text.GetCapacity(), 48);
    text.Truncate(30);
    EXPECT_EQ(text.GetCapacity(), 32);
    text.Truncate(1, false);
    EXPECT_EQ(text.GetCapacity(), 32);
}

TEST(CharString, NeverTakesALengthItsCountCannotHold) {
    // Address space that is never backed: reading a byte of it would end the test.
    constexpr std::size_t kSpan = std::size_t{3} << 30;
    void* unreadable = mmap(nullptr, kSpan, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(unreadable, MAP_FAILED);
    const char* bytes = static_cast<const char*>(unreadable);

    EXPECT_TRUE(CCharString(std::string_view(bytes, kSpan)).IsEmpty());
    CCharString text = "kept";
    EXPECT_FALSE(text.AppendBuffer(bytes, CCharString::kMaxLength));
    text.Reserve(INT_MAX);
    EXPECT_EQ(text.View(), "kept");
    EXPECT_LT(text.GetCapacity(), 16);
    const std::string longReplacement(3'000'000, 'b');
    CCharString many(std::string(1000, 'a'));
    EXPECT_EQ(many.Replace("a", longReplacement.c_str()), 0);
    EXPECT_EQ(many.View(), std::string(1000, 'a'));
    munmap(unreadable, kSpan);

    const struct {
        int count, capacity, grown;
    } cases[] = {{INT_MAX - 1, 1'500'000'000, INT_MAX}, {INT_MAX, 8, INT_MAX}, {2'000'000'001, 1'431'655'766, INT_MAX}};
    for (const auto& [count, capacity, grown] : cases)
        EXPECT_EQ(CExpGrowthStrategy::GetCapacity(count, capacity), grown) << count;
}

TEST(CharString, FormatKeepsABufferThatFitsAndEnlargesOneThatDoesNot) {
    CCharString text;
    text.Reserve(50);
    const char* buffer = text.GetBuffer();
    text.Format("dsp.input%d", 12);
    EXPECT_STREQ(text, "dsp.input12");
    EXPECT_EQ(text.GetBuffer(), buffer);

    text.Format("%s%2000s", text.GetString(), "!");
    EXPECT_EQ(text.View(), "dsp.input12" + std::string(1999, ' ') + "!");
}

TEST(CharString, ArgumentsMayPointIntoTheString) {
    CCharString text = "abc";
    text.Append(text);
    text.Insert(text.GetStringFrom(4), 1);
    EXPECT_STREQ(text, "abcbcabc");
    text = text.GetStringFrom(5);
    text.AssignSubString(text, 1, -1);
    EXPECT_STREQ(text, "bc");
}

TEST(CharString, ReplaceScansLeftToRightWithoutOverlap) {
    const struct {
        const char *text, *pattern, *replacement, *result;
        int count;
    } cases[] = {{"ababab", "ab", "x", "xxx", 3},
                 {"aaa", "a", "", "", 3},
                 {"aaa", "aa", "b", "ba", 1},
                 {"a.b", ".", "...", "a...b", 1},
                 {"abc", "", "x", "abc", 0}};
    for (const auto& [original, pattern, replacement, result, count] : cases) {
        CCharString text = original;
        EXPECT_EQ(text.Replace(pattern, replacement), count) << original;
        EXPECT_EQ(text.View(), result);
    }
}

TEST(CharString, RangesAreClippedToTheText) {
    const struct {
        int first, last;
        const char* result;
    } cases[] = {{2, -1, "llo"}, {1, 2, "el"}, {3, 99, "lo"}, {3, 1, ""}, {5, -1, ""}};
    CCharString text;
    for (const auto& [first, last, result] : cases) {
        CCharString("hello").GetSubString(first, last, text);
        EXPECT_EQ(text.View(), result) << first << " to " << last;
    }
    text.AssignLeft("abc", 99);
    text.Insert("XY", 4);
    text.Insert("Z", 3);
    EXPECT_STREQ(text, "abcZ");
    EXPECT_EQ(text.GetStringFrom(5), nullptr);
}

TEST(CharString, SearchesTreatTheEndsAsDocumented) {
    const CCharString text = "banana";
    EXPECT_EQ(text.FindChar('\0'), 6);
    EXPECT_EQ(text.FindChar('a', 7), -1);
    EXPECT_EQ(text.ReverseFindChar('a', 2), 1);
    EXPECT_EQ(text.ReverseFindChar('n', 0), -1);
    EXPECT_EQ(ReverseFindCharInText(text, 'n', 0), 4);
    EXPECT_EQ(text.Find("an", 2), 3);
    EXPECT_EQ(CCharString().Find(""), -1);
    EXPECT_EQ(text.CountCharsNotIn("xn", 1), 1);
}

TEST(TextFunctions, IntegersReadTheirPrefixAndSaturate) {
    const struct {
        const char* text;
        int base, value, consumed;
    } cases[] = {{"12abc", 10, 12, 2},
                 {"abc", 10, 0, 0},
                 {"  -7", 10, -7, 4},
                 {"0x1A", 16, 26, 4},
                 {nullptr, 10, 99, 0},
                 {"4294967297", 10, INT_MAX, 10},
                 {"-4294967297", 10, INT_MIN, 11}};
    for (const auto& [text, base, value, consumed] : cases) {
        int read = 99;
        EXPECT_EQ(TextToInt(text, read, base), consumed);
        EXPECT_EQ(read, value);
    }
}

TEST(TextFunctions, AStarMatchesAnyRunOfCharacters) {
    const struct {
        const char *text, *pattern;
        bool matches;
    } cases[] = {{"aaab", "*aab", true}, {"abc", "a*", true},   {"abc", "*b", false},
                 {"", "**", true},       {"a", "", false},      {"abcbd", "a*b*d", true},
                 {"ab", "ab*c", false},  {"ABC", "a*c", false}, {"abc", "a?c", false}};
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(WildcardMatch(text, pattern), matches) << text << " against " << pattern;
    EXPECT_TRUE(WildcardMatch("ABC", "a*c", false));
    EXPECT_TRUE(WildcardMatch("abc.def", "*c.x", true, '.'));
}

TEST(Tokenizer, FindsTheSameFieldsInBothDirections) {
    using Fields = std::vector<CCharString>;
    const struct {
        CCharString text;
        Fields fields;
    } cases[] = {{"a,b,", {"a", "b", ""}}, {",", {"", ""}}, {",a,,b", {"", "a", "", "b"}}, {"one", {"one"}}, {"", {}}};
    for (const auto& [text, fields] : cases) {
        EXPECT_EQ(Tokenize(text, ','), fields) << text;
        Fields backward;
        CCharStringTokenizer tokenizer(&text, ',');
        for (tokenizer.Last(); !tokenizer.IsEnd(); tokenizer.Previous())
            backward.insert(backward.begin(), tokenizer.GetToken());
        EXPECT_EQ(backward, fields) << text;
    }
}

TEST(Tokenizer, TurnsRoundInTheMiddleAndSplitSkipsEmptyFields) {
    const CCharString text = "a,b,,c,";
    CCharStringTokenizer tokenizer(&text, ',');
    tokenizer.First();
    tokenizer.Next();
    tokenizer.Previous();
    EXPECT_STREQ(tokenizer.GetToken(), "a");

    std::string joined;
    TLambdaArgCommand<const char*> join([&](const char* field) { (joined += field) += '|'; });
    text.Split(',', join);
    EXPECT_EQ(joined, "a|b|c|");
}

} // namespace
} // namespace Quarx::Core
