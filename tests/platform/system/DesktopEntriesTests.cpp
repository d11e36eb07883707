#include "platform/system/DesktopEntries.h"

#include <gtest/gtest.h>

namespace Quarx::Testing {
namespace {

using Platform::BuildCommandLine;
using Platform::SDesktopEntry;
using Words = std::vector<std::string>;

SDesktopEntry MakeEntry(const Words& command, const std::vector<bool>& quoted) {
    SDesktopEntry entry;
    entry.file = "/usr/share/applications/viewer.desktop";
    entry.command = command;
    entry.quoted = quoted;
    return entry;
}

// The argument takes the place of the entry's one code for a file or an address, whole, however it reads.
TEST(DesktopEntries, TheArgumentIsOneWordInThePlaceOfTheEntrysCode) {
    const std::string hostile = "/a b/$(touch x) `y` \"z\" %u";
    const struct {
        Words command;
        std::vector<bool> quoted;
        std::string argument;
        bool isAddress;
        Words line; ///< empty: refused
    } cases[] = {
        {{"viewer", "--open", "%f"}, {false, false, false}, hostile, false, {"viewer", "--open", hostile}},
        {{"viewer", "--file=%f", "%F"}, {false, false, false}, hostile, false, {"viewer", "--file=" + hostile}},
        {{"viewer", "%U", "%i", "%c", "%k"},
         {false, false, false, false, false},
         "https://example.org/",
         true,
         {"viewer", "https://example.org/", "/usr/share/applications/viewer.desktop"}},
        {{"viewer", "100%%", "%u"}, {false, false, false}, "", false, {"viewer", "100%"}},
        {{"sh", "-c", "open %f"}, {false, false, true}, hostile, false, {}},
        {{"viewer", "%f"}, {false, false}, "https://example.org/", true, {}},
        {{"viewer"}, {false}, hostile, false, {}},
    };
    for (const auto& [command, quoted, argument, isAddress, line] : cases)
        EXPECT_EQ(BuildCommandLine(MakeEntry(command, quoted), argument, isAddress), line) << command.back();
}

} // namespace
} // namespace Quarx::Testing
