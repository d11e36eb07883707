/*
 * Checks the sentences that tell a user which values a parameter takes, and the reading of two
 * texts as a range of numbers. An SAcceptedValues holds the lowest and highest text and, where
 * there is one, the list between them.
 */
#include "platform/system/AcceptedValues.h"

#include <gtest/gtest.h>

namespace Quarx::Platform {
namespace {

TEST(AcceptedValues, AListIsNamedAndARangeOfNumbersOrOfTooManyValuesByItsEnds) {
    const std::vector<std::string> many(kMaxListedValues + 1, "x");
    const struct {
        SAcceptedValues values;
        const char* described;
    } cases[] = {
        {{"Off", "On", {"Off", "On"}}, "one of Off, On"},
        {{" P-Cosine", "Linear ", {" P-Cosine", "Cosine", "Linear "}}, "one of P-Cosine, Cosine, Linear"},
        // Numbers of one unit are a range, listed or not.
        {{"1", "8", {"1", "2", "3", "4", "5", "6", "7", "8"}}, "a number from 1 to 8"},
        {{"-40.0 dB", "40.0 dB"}, "a number from -40.0 dB to 40.0 dB"},
        // Ends of other units, or no numbers, with nothing listed.
        {{"100% L", "100% R"}, "a number from 100% L to 100% R"},
        {{"Low", "High"}, "a number from Low to High"},
    };
    for (const auto& [values, described] : cases)
        EXPECT_EQ(DescribeAcceptedValues(values), described) << values.lowest;
    // The refusal puts the name before the same description and quotes the refused text after it.
    EXPECT_EQ(DescribeRefusedText("Gain", {"-40.0 dB", "40.0 dB"}, "loud"),
              "Gain takes a number from -40.0 dB to 40.0 dB, not \"loud\"");
}

// Blanks before the number and before the unit are skipped, so " 1000 ms" gives 1000 and "ms".
// Units are compared, not converted: milliseconds and seconds make no range, though both measure
// time.
TEST(AcceptedValues, ARangeOfNumbersHasOneUnitAtBothEnds) {
    const std::optional<SNumberRange> range = ReadNumberRange("0 ms", " 1000 ms");
    ASSERT_TRUE(range);
    EXPECT_EQ(range->minimum, 0);
    EXPECT_EQ(range->maximum, 1000);
    EXPECT_EQ(range->unit, "ms");
    EXPECT_FALSE(ReadNumberRange("0 ms", "1 s"));
    EXPECT_FALSE(ReadNumberRange("Off", "On"));
}

} // namespace
} // namespace Quarx::Platform
