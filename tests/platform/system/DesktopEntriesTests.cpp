/*
 * Checks how the command of a desktop entry becomes a command line, and which entries may open a
 * document. The first test hands BuildCommandLine entries made in memory; the second puts entries
 * on disk and lets PlanOpening go the whole way from an application's name and a file to the words
 * to run. In both, an empty word list stands for a refusal. The second test depends on its order:
 * the list of defaults written near its end changes what the empty name gives, so it has to come
 * after the table.
 */
#include "platform/system/DesktopEntries.h"
#include "platform/system/Opener.h"
#include "platform/system/UserFolders.h"
#include "tests/support/main/TestFiles.h"
#include "tests/support/system/SystemDesktopEntries.h"

#include <filesystem>

#include <gtest/gtest.h>

namespace Quarx::Testing {
namespace {

using Platform::BuildCommandLine;
using Platform::SDesktopEntry;
using Words = std::vector<std::string>;

// The two lists run in parallel: quoted[i] tells whether command[i] stood in quotes, so both need
// the same length.
SDesktopEntry MakeEntry(const Words& command, const std::vector<bool>& quoted) {
    SDesktopEntry entry;
    entry.file = "/usr/share/applications/viewer.desktop";
    entry.command = command;
    entry.quoted = quoted;
    return entry;
}

// The argument takes the place of the entry's one code for a file or an address, whole, however it reads.
TEST(DesktopEntries, TheArgumentIsOneWordInThePlaceOfTheEntrysCode) {
    // A space, shell syntax, quotes and a code of its own: splitting the text, handing it to a
    // shell or expanding codes a second time would each change the word and fail the comparison.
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
    // In the accepted rows "--file=%f" takes the argument inside its word and the later %F adds
    // nothing, %i and %c vanish, %k gives the entry's file, and "100%%" becomes "100%", while an
    // empty argument drops %u. Refused are a code inside a quoted word, an address for %f, and a
    // command without a code.
    for (const auto& [command, quoted, argument, isAddress, line] : cases)
        EXPECT_EQ(BuildCommandLine(MakeEntry(command, quoted), argument, isAddress), line) << command.back();
}

// What a system's entry says is read as the desktop reads it; what lies among the user's files is not the system's.
TEST(DesktopEntries, OnlyTheSystemsApplicationsOpenAndTheUsersDefaultComesFirst) {
    const CTemporaryFolder home;
    const Platform::CUserRootOverride root(home.Path());
    const CSystemDesktopEntries applications;
    // The quoted "%f" stays as text and only the bare one takes the file, which gives four words
    // in the table below.
    applications.Add("quoted", "Exec=\"/usr/bin/true\" \"two words\" \"%f\" %f\nMimeType=application/pdf;\n");
    // This entry and the next name the same existing program and type as the others, so only their
    // last line can be the reason for the refusal.
    applications.Add("hidden", "Exec=/usr/bin/true hidden %f\nMimeType=application/pdf;\nHidden=true\n");
    applications.Add("console", "Exec=/usr/bin/true console %f\nMimeType=application/pdf;\nTerminal=true\n");
    // Planted where the user, or a download, can write.
    home.Write(".local/share/applications/planted.desktop",
               "[Desktop Entry]\nType=Application\nExec=/usr/bin/true planted %f\nMimeType=application/pdf;\n");
    // The expected words hold resolved paths, so links on the way to the file or the program make
    // no difference.
    const std::string pdf = std::filesystem::canonical(home.Write("Documents/a.pdf", "%PDF-1.4\n"));
    const std::string program = std::filesystem::canonical("/usr/bin/true");
    const struct {
        const char* application;
        std::vector<std::string> line; ///< empty: refused
    } cases[] = {{"", {program, "viewer", pdf}},
                 {"quoted", {program, "two words", "%f", pdf}},
                 {"hidden", {}},
                 {"console", {}},
                 {"planted", {}},
                 {"quarx-test-viewer", {program, "viewer", pdf}}};
    for (const auto& [application, line] : cases)
        EXPECT_EQ(Platform::PlanOpening(application, pdf).commandLine, line) << application;

    // The planted entry comes first in the list but does not count, so the choice passes on to the
    // second name.
    home.Write(".config/mimeapps.list", "[Default Applications]\napplication/pdf=planted.desktop;quoted.desktop;\n");
    EXPECT_EQ(Platform::PlanOpening("", pdf).commandLine, (std::vector<std::string>{program, "two words", "%f", pdf}));
}

} // namespace
} // namespace Quarx::Testing
