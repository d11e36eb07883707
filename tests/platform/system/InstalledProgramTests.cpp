/*
 * Checks that FindInstalledProgram gives the resolved path of a program that a desktop entry of
 * the system names, and an empty string for others. The test points the user's root, PATH and
 * XDG_DATA_DIRS at a temporary folder with misleading files, and CEnvironment puts the variables
 * back as the scope ends.
 */
#include "platform/system/InstalledProgram.h"
#include "platform/system/UserFolders.h"
#include "tests/support/main/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace Quarx::Testing {
namespace {

using Platform::FindInstalledProgram;

/// Sets an environment variable for the test's span.
class CEnvironment {
public:
    // Keeps only the pointer to the name, which must outlive the object, as a literal does. The
    // old value is copied before setenv, which may invalidate the text that getenv returned.
    CEnvironment(const char* name, const std::string& value) : m_name(name) {
        if (const char* previous = std::getenv(name))
            m_previous = previous;
        setenv(name, value.c_str(), 1);
    }
    ~CEnvironment() {
        // A variable that was unset is removed again, not left empty, since programs can tell the
        // two apart.
        if (m_previous)
            setenv(m_name, m_previous->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // A copy would restore the variable a second time, perhaps over a later setting.
    CEnvironment(const CEnvironment&) = delete;
    CEnvironment& operator=(const CEnvironment&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_previous;
};

// The synthesizer's package, which the project's package list installs, brings a desktop entry that names its program
// by its path.
constexpr const char* kSystemEntry = "/usr/share/applications/amsynth.desktop";
constexpr const char* kEntryProgram = "/usr/bin/amsynth";

TEST(InstalledProgram, OffThePathOnlyTheSystemsDesktopEntriesVouchForAProgram) {
    ASSERT_TRUE(std::filesystem::exists(kSystemEntry) && std::filesystem::exists(kEntryProgram))
        << kSystemEntry << " is missing: install the project's packages (packages.txt)";
    const CTemporaryFolder folder;
    const Platform::CUserRootOverride home(folder.Path("home"));
    // A program of the same name is the only one on PATH, yet the bare name must still lead to the
    // system's.
    folder.Write("home/bin/amsynth", "#!/bin/sh\n");
    std::filesystem::permissions(folder.Path("home/bin/amsynth"), std::filesystem::perms::owner_all);
    // The entry lies in a folder that XDG_DATA_DIRS lists ahead of the system's, and is still no
    // ground to accept /usr/bin/true, by path or by name.
    folder.Write("share/applications/planted.desktop", "[Desktop Entry]\nExec=/usr/bin/true %U\n");
    const CEnvironment path("PATH", folder.Path("home/bin"));
    const CEnvironment data("XDG_DATA_DIRS", folder.Path("share") + ":/usr/share");
    const std::string entryProgram = std::filesystem::canonical(kEntryProgram);
    const struct {
        std::string name;
        std::string found;
    } cases[] = {{kEntryProgram, entryProgram},
                 {"amsynth", entryProgram},
                 {"/usr/bin/true", ""},
                 {"true", ""},
                 {folder.Path("home/bin/amsynth"), ""},
                 {"bin/amsynth", ""},
                 {"", ""}};
    for (const auto& [name, found] : cases)
        EXPECT_EQ(FindInstalledProgram(name), found) << name;
}

} // namespace
} // namespace Quarx::Testing
