/*
 * Checks that ReadFileContent gives a regular file's bytes unchanged up to an optional limit, and
 * a distinct failure for a file that is too large, is of another kind or cannot be opened. The
 * files live in a temporary folder, apart from two devices of the system.
 */
#include "platform/system/FileContent.h"
#include "tests/support/main/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace Quarx::Testing {
namespace {

using Platform::EFileReadFailure;
using Platform::ReadFileContent;

TEST(FileContent, ARegularFileIsReadWholeUpToTheLimit) {
    const CTemporaryFolder folder;
    // The length is given because a string made from the literal alone would end at the zero byte,
    // after "one".
    const std::string path = folder.Write("a.txt", std::string("one\0two", 7));
    EXPECT_EQ(ReadFileContent(path.c_str()).bytes, std::string("one\0two", 7));
    // The limit is inclusive: 7 bytes pass a limit of 7, while a limit of 6 refuses them and
    // leaves no partial content.
    EXPECT_TRUE(ReadFileContent(path.c_str(), 7));

    const Platform::SFileContent tooLarge = ReadFileContent(path.c_str(), 6);
    EXPECT_EQ(tooLarge.failure, EFileReadFailure::kTooLarge);
    EXPECT_TRUE(tooLarge.bytes.empty());
}

// A reader that waited for a pipe's writer, or read a device to its end, would never come back.
TEST(FileContent, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    const CTemporaryFolder folder;
    const std::string pipe = folder.Path("pipe");
    // Nobody opens the pipe for writing, so an ordinary blocking open for reading would hang here.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string path;
        EFileReadFailure failure;
    } cases[] = {{pipe, EFileReadFailure::kNotARegularFile},
                 {"/dev/zero", EFileReadFailure::kNotARegularFile},
                 {"/dev/urandom", EFileReadFailure::kNotARegularFile},
                 {folder.Path(), EFileReadFailure::kNotARegularFile},
                 {folder.Path("missing"), EFileReadFailure::kCannotOpen}};
    for (const auto& [path, failure] : cases)
        EXPECT_EQ(ReadFileContent(path.c_str()).failure, failure) << path;
    // A null path is reported like a missing file.
    EXPECT_EQ(ReadFileContent(nullptr).failure, EFileReadFailure::kCannotOpen);
    EXPECT_STREQ(Platform::DescribeFileReadFailure(EFileReadFailure::kNotARegularFile), "is not a regular file");
}

} // namespace
} // namespace Quarx::Testing
