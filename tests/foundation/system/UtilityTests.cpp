/*
 * Pins down a message log and a random generator by exact results: one log is filled at one level
 * and read at others, and one generator is drawn from in a fixed order, so an added or moved draw
 * changes the later values.
 */
#include "foundation/system/MemMessageLog.h"
#include "foundation/system/RandomGenerator.h"

#include <gtest/gtest.h>

using namespace Quarx::CoreUtilities;

TEST(MemMessageLog, FiltersByLevelWhenAddingCountingAndPrinting) {
    CMemMessageLog log;
    log.SetLevel(1);
    log.AddMessage(log.kError, "first");
    log.AddMessage(log.kWarning, nullptr);
    log.AddMessage(7, "plain");
    log.AddMessage(log.kError, "detail", 1);
    log.AddMessage(log.kError, "dropped", 2);
    // Raising the level does not bring back "dropped", which was refused when added at level 1.
    log.SetLevel(2);
    EXPECT_EQ(log.GetMessagesCount(log.kError), 2);

    // Level 0 now hides the stored "detail", so the last error printed is "first".
    log.SetLevel(0);
    log.RemoveMessages(log.kWarning);
    EXPECT_EQ(log.GetAllMessagesCount(), 2);
    testing::internal::CaptureStdout();
    log.PrintAll();
    log.PrintLastOfKind(log.kError);
    log.PrintLast();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: first\nMessage: plain\nError: first\nMessage: plain\n");
}

TEST(RandomGenerator, RepeatsTheReferenceSequenceScaledToTheRange) {
    CRandomGenerator generator;
    EXPECT_EQ(generator.Next(), 2357136044u);
    EXPECT_DOUBLE_EQ(generator.GetDouble(1, 3), 1 + 2 * (2546248239.0 / 4294967295.0));
    EXPECT_EQ(generator.GetInt(10, 20), 13u);
    EXPECT_EQ(generator.GetInt(5, 5), 5u);
    generator.Seed(5489);
    // The range 0 to 2 doubles the fraction, so dividing by 2^32 becomes dividing by 2^31, about
    // 1.63.
    EXPECT_FLOAT_EQ(generator.GetFloat(0, 2), 3499211612.0f / 2147483648.0f);
}
