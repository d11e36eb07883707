/*
 * Checks which folders are searched for plug-ins, where a file panel opens, how a stored path
 * finds its file again and when a chosen bundle still counts as chosen. The fixture gives each
 * test a home of its own and unsets both path variables, so that the folder lists depend only on
 * what the test sets. A test that names folders sets the variable again in its own scope.
 */
#include "hosting/values/PluginFolders.h"

#include "foundation/system/Files.h"
#include "hosting/values/PluginPath.h"
#include "platform/system/UserFolders.h"
#include "tests/support/main/ScopedVariable.h"
#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Quarx::Audio::PluginHost {
namespace {

using Testing::CScopedVariable;
using Testing::CTemporaryFolder;
using testing::ElementsAre;
using testing::ElementsAreArray;

/// A home of its own, and no folders named by the environment.
struct PluginFolders : testing::Test {
    // The system folders may or may not exist on the machine that runs the tests, so the expected
    // list is cut down to those that do.
    std::vector<std::string> Existing(std::vector<std::string> folders) const {
        std::erase_if(folders, [](const std::string& folder) { return !System::IsDirectory(folder.c_str()); });
        return folders;
    }

    // Declared first because the home below is made from its path: members are constructed in this
    // order and destroyed in reverse.
    CTemporaryFolder root;
    Platform::CUserRootOverride home{root.Path("home")};
    CScopedVariable vst{"VST_PATH", std::nullopt};
    CScopedVariable linuxVST{"LXVST_PATH", std::nullopt};
};

TEST_F(PluginFolders, TheVariablesComeFirstThenTheSystemsAndTheUsersFolders) {
    const std::string home = root.Path("home");
    EXPECT_THAT(GetPluginFolders(GetVSTConvention()),
                ElementsAre("/usr/lib/lxvst", "/usr/lib/vst", home + "/.vst", home + "/.lxvst"));
    EXPECT_THAT(GetPluginFolders(GetVST3Convention()),
                ElementsAre("/usr/lib/vst3", "/usr/local/lib/vst3", home + "/.vst3"));

    // Split at the colons, this gives two folders: the relative path and the empty piece are
    // dropped, and the double slash is reduced to one.
    const CScopedVariable named("VST_PATH", "/opt/vst/:relative/vst::/opt//more");
    // /usr/lib/vst is also one of the system's folders. It is listed once, at its earlier place,
    // so the system's part begins with /usr/lib/lxvst.
    const CScopedVariable linuxNamed("LXVST_PATH", "/opt/lxvst:/usr/lib/vst");
    EXPECT_THAT(GetPluginFolders(GetVSTConvention()), ElementsAre("/opt/vst", "/opt/more", "/opt/lxvst", "/usr/lib/vst",
                                                                  "/usr/lib/lxvst", home + "/.vst", home + "/.lxvst"));
}

TEST_F(PluginFolders, APanelStartsInTheFirstThatExistsAndOffersTheOthers) {
    const std::string home = root.Path("home");
    // Only .lxvst exists in this home, so .vst must be absent from the places offered.
    std::filesystem::create_directories(home + "/.lxvst");
    std::filesystem::create_directories(root.Path("named"));
    const CScopedVariable named("VST_PATH", root.Path("missing") + ":" + root.Path("named"));
    const SPluginFolderChoice choice = ChoosePluginFolders(GetPluginFolders(GetVSTConvention()));
    EXPECT_EQ(choice.start, root.Path("named"));
    std::vector<std::string> places = Existing({"/usr/lib/lxvst", "/usr/lib/vst"});
    places.push_back(home + "/.lxvst");
    EXPECT_THAT(choice.places, ElementsAreArray(places));

    // When no folder exists the panel still gets a start, the first folder of the list, but there
    // are no places to offer.
    const SPluginFolderChoice none = ChoosePluginFolders({root.Path("missing"), root.Path("gone")});
    EXPECT_EQ(none.start, root.Path("missing"));
    EXPECT_TRUE(none.places.empty());
}

TEST_F(PluginFolders, AStoredPathIsFoundInTheFirstSearchedFolderThatHoldsIt) {
    // The first folder stays empty and is also the base folder. Sub/Synth is in the other two and
    // comes from the earlier one; Plain exists only as a shared object in the third. Gone is
    // nowhere, so it is placed in the base folder with the given extension, and an absolute path
    // only gains the extension.
    const CTemporaryFolder first;
    const CTemporaryFolder second;
    const CTemporaryFolder third;
    std::filesystem::create_directories(second.Path("Sub/Synth.vst"));
    std::filesystem::create_directories(third.Path("Sub/Synth.vst"));
    third.Write("Plain.so", "");
    const std::vector<std::string> searched{first.Path(), second.Path(), third.Path()};
    const struct {
        const char* stored;
        std::string found;
    } cases[] = {{"Sub/Synth", second.Path("Sub/Synth.vst")},
                 {"Plain", third.Path("Plain.so")},
                 {"Gone", first.Path("Gone.vst")},
                 {"/elsewhere/Gone", "/elsewhere/Gone.vst"}};
    for (const auto& [stored, found] : cases)
        EXPECT_EQ(FindStoredPluginPath(stored, first.Path().c_str(), searched, "vst").c_str(), found) << stored;
}

TEST_F(PluginFolders, AChosenBundleStaysChosenOnlyWhileItLeadsToTheSameCode) {
    const std::string chosen = root.Write("Chosen.so", "");
    const std::string other = root.Write("Other.so", "");
    const std::string bundle = root.Path("Thing.vst3");
    const std::string module = bundle + "/Contents/x86_64-linux/Thing.so";
    std::filesystem::create_directories(bundle + "/Contents/x86_64-linux");
    // The module is a link, so the code behind the bundle can be exchanged while every path stays
    // the same.
    std::filesystem::create_symlink(chosen, module);
    RememberChosenPlugin(bundle);
    EXPECT_TRUE(IsChosenPlugin(bundle));
    EXPECT_FALSE(IsChosenPlugin(chosen)) << "the same code under a name that the user did not choose";

    // Neither the bundle's name nor the module's path changes here, only the file that the link
    // leads to, and that alone ends the choice.
    std::filesystem::remove(module);
    std::filesystem::create_symlink(other, module);
    EXPECT_FALSE(IsChosenPlugin(bundle));
}

} // namespace
} // namespace Quarx::Audio::PluginHost
