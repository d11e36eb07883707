/*
 * Checks the reading of a shared object's needed libraries and the search that follows them from
 * file to file. ReadSharedObjectNeeds reads one file, FindNeededLibrary turns a needed name into a
 * path, and FindNeededLibraryWhere goes along the chain until a predicate accepts a name, or tells
 * in its unchecked text why it gave up. The tests use a built chain of libraries, whose first path
 * comes in as QUARX_NEEDS_FIRST, damaged copies of that file, and objects from MakeElfNeeding.
 */
#include "platform/system/SharedObjectNeeds.h"

#include "tests/platform/system/ElfWriter.h"
#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace Quarx::Platform {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

namespace fs = std::filesystem;

constexpr const char* kFirst = QUARX_NEEDS_FIRST;

std::string FolderOf(const char* path) {
    return fs::path(path).parent_path();
}

// The end of the built chain, which can only be reached through the middle library.
bool IsLast(std::string_view name) {
    return name == "libquarx_needs_last.so";
}

TEST(SharedObjectNeeds, AreReadFromTheDynamicSection) {
    const auto needs = ReadSharedObjectNeeds(kFirst);
    ASSERT_TRUE(needs);
    EXPECT_THAT(needs->libraries, testing::Contains("libquarx_needs_middle.so"));
    // The first library needs the last one only by way of the middle one, so one file's needs must
    // not list it.
    EXPECT_THAT(needs->libraries, testing::Not(testing::Contains("libquarx_needs_last.so")));
    // A linker may record the folder as either kind of path; joining the two accepts either one,
    // but not both at once.
    EXPECT_EQ(needs->runPath + needs->rPath, "$ORIGIN");
    EXPECT_EQ(FindNeededLibrary("libquarx_needs_middle.so", kFirst, *needs),
              FolderOf(kFirst) + "/libquarx_needs_middle.so");
    EXPECT_EQ(FindNeededLibrary("libquarx_needs_none.so", kFirst, *needs), "");
    // This one does not lie beside the first library, so it has to come from the system's folders.
    EXPECT_THAT(FindNeededLibrary("libc.so.6", kFirst, *needs), HasSubstr("/libc.so.6"));
}

TEST(SharedObjectNeeds, AreFollowedAsTheLoaderFollowsThem) {
    EXPECT_EQ(FindNeededLibraryWhere(kFirst, IsLast).found, "libquarx_needs_last.so");
    // Accepting nothing forces the search through the whole chain; the empty unchecked text then
    // says that it finished and did not give up.
    const SNeededLibrarySearch none = FindNeededLibraryWhere(kFirst, [](std::string_view) { return false; });
    EXPECT_EQ(none.found, "");
    EXPECT_EQ(none.unchecked, "");

    // Without its neighbour the chain ends where the loader would fail.
    const Testing::CTemporaryFolder folder;
    // The copy still says $ORIGIN, which now means the temporary folder, where the middle library
    // is missing.
    const std::string alone = folder.Path("first.so");
    fs::copy_file(kFirst, alone);
    EXPECT_EQ(FindNeededLibraryWhere(alone, IsLast).found, "");
}

TEST(SharedObjectNeeds, DamagedOrForeignFilesGiveNothing) {
    const Testing::CTemporaryFolder folder;
    std::ifstream original(kFirst, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    const auto damaged = [&](const char* name, auto change) {
        std::string copy = bytes;
        change(copy);
        return folder.Write(name, copy);
    };
    // The damage, in turn: 40 bytes are fewer than the 64 of the file header; byte 0x27 is the
    // highest of the program headers' offset, which now points far past the end; byte 4 set to 1
    // claims a 32-bit object; and the last copy keeps only an eighth of the file.
    const std::string cases[] = {
        folder.Write("text.so", "not an object"),
        folder.Path("missing.so"),
        damaged("header.so", [](std::string& copy) { copy.resize(40); }),
        damaged("segments.so", [](std::string& copy) { copy[0x20 + 7] = 0x7f; }),
        damaged("class.so", [](std::string& copy) { copy[4] = 1; }),
        damaged("cut.so", [](std::string& copy) { copy.resize(copy.size() / 8); }),
    };
    for (const std::string& path : cases)
        EXPECT_FALSE(ReadSharedObjectNeeds(path)) << path;
    EXPECT_EQ(FindNeededLibraryWhere(cases[0], IsLast).found, "");
}

// A file that makes the search try many names in many folders is given up, quickly, and said to be unchecked; so is
// one whose needs lead to too many files.
TEST(SharedObjectNeeds, ASearchThatWouldTakeTooLongEndsUnchecked) {
    const Testing::CTemporaryFolder folder;
    std::string folders;
    // The separator goes before each folder but the first, so no empty folder slips in. With 400
    // names, 40000 folders make 16 million places to try, far beyond the limit of steps.
    for (int index = 0; index < 40000; ++index)
        folders += (index ? ":" : "") + folder.Path("none" + std::to_string(index));
    std::vector<std::string> names;
    for (int index = 0; index < 400; ++index)
        names.push_back("libmissing" + std::to_string(index) + ".so");
    const std::string wide = folder.Write("wide.so", Testing::MakeElfNeeding(names, folders));

    // Each needs the next, found beside it.
    for (int index = 0; index <= kMaxLibrariesRead; ++index)
        folder.Write("chain" + std::to_string(index) + ".so",
                     Testing::MakeElfNeeding({"chain" + std::to_string(index + 1) + ".so"}, "$ORIGIN"));

    // The chain has one file more than kMaxLibrariesRead, so the limit is met before the chain
    // runs out. The texts below spell the limits out and have to change with them.
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{wide, "finding its libraries takes more than 16384 steps"},
                 {folder.Path("chain0.so"), "more than 512 libraries come with it"}};
    for (const auto& [path, reason] : cases) {
        const SNeededLibrarySearch search = FindNeededLibraryWhere(path, IsLast);
        EXPECT_EQ(search.found, "") << path;
        EXPECT_EQ(search.unchecked, reason) << path;
    }
    // What the file says it needs is read whole all the same.
    EXPECT_EQ(ReadSharedObjectNeeds(wide)->libraries.size(), names.size());
}

} // namespace
} // namespace Quarx::Platform
