/*
 * Runs the path, file, folder, library and launching helpers against real files in a temporary
 * folder, which the fixture shares with its tests. Paths are mostly given relative to that folder
 * and resolved by At, and Walk turns a folder into a list of names that can be compared. Launches
 * are either captured by a recording opener or, in one test, carried out by a real program. The
 * last test feeds a folder walk with links and depths that would make an unbounded one explode,
 * and compares a text sketch of what it met.
 */
#include "foundation/system/DirectoryWalker.h"
#include "foundation/system/Files.h"
#include "foundation/system/FolderTreeWalk.h"
#include "foundation/system/Modules.h"
#include "platform/system/UserFolders.h"
#include "tests/support/main/TestFiles.h"
#include "tests/support/system/RecordingOpener.h"

#include <gmock/gmock.h>

#include <filesystem>

using namespace Quarx::System;
using namespace Quarx::Testing;
using testing::ElementsAre;

namespace {

class Files : public testing::Test {
protected:
    CFilePath At(const char* relativePath) const { return folder.Path(relativePath).c_str(); }

    // Names come back in the order the walker gives them, with "." and ".." included. A folder
    // that does not exist gives an empty list, without even the dots.
    std::vector<std::string> Walk(const char* relativePath) const {
        std::vector<std::string> names;
        CDirectoryWalker walker(At(relativePath));
        for (walker.First(); !walker.IsEnd(); walker.Next())
            names.push_back(walker.GetValue());
        return names;
    }

    CTemporaryFolder folder;
};

} // namespace

TEST(FilePath, IsTakenApart) {
    // Columns are the input, directory, file name, stem and extension. The extension starts at the
    // last dot of the whole text, so "/a.b/c" gives ".b/c" although its stem is "c". A trailing
    // slash stays in the directory but is dropped from the name.
    const char* const cases[][5] = {{"/x/y.tar.gz", "/x/", "y.tar.gz", "y.tar", ".gz"},
                                    {"/a.b/c", "/a.b/", "c", "c", ".b/c"},
                                    {"/a/b/", "/a/b/", "b", "b", ""},
                                    {"file", "", "file", "file", ""},
                                    {"/", "/", "", "", ""}};
    for (const auto& [text, directory, name, stem, extension] : cases) {
        const CFilePath path = text;
        EXPECT_STREQ(path.GetDirectory(), directory);
        EXPECT_STREQ(path.GetFileName(), name);
        EXPECT_STREQ(path.GetFileNameWithoutExtension(), stem);
        EXPECT_STREQ(path.GetExtension(), extension);
    }
}

TEST(FilePath, FindsItsParent) {
    // Where no parent can be cut off, ".." is appended: "/a" becomes "/a/..", while "/a/b" becomes
    // "/a". A trailing separator is kept in the result, so "//a///b\" gives "/a/", with slash runs
    // and backslashes reduced to single forward slashes.
    const char* const cases[][2] = {{"/a/b", "/a"}, {"//a///b\\", "/a/"}, {"/a", "/a/.."}, {"/a/", "/"},
                                    {"/", "/"},     {"x", "x/.."},        {"x/", "x/.."},  {"../", "../.."},
                                    {"", ".."},     {"/a/b/.", "/a"},     {".", ".."},     {"a/..", "a/../.."}};
    for (const auto& [text, parent] : cases) {
        CFilePath path = text;
        path.ToParentDirectory();
        EXPECT_STREQ(path, parent) << text;
    }
}

TEST(FilePath, MovesBetweenRelativeAndAbsolute) {
    CFilePath path = "/Users/Me//Skins/a.xml";
    EXPECT_FALSE(path.MakeAbsolute("/base"));
    // "/users/m" is a prefix of the text but ends inside the folder name "Me", so it does not
    // count as a base. The next call shows that case is ignored and leaves "Skins/a.xml".
    EXPECT_FALSE(path.MakeRelative("/users/m"));
    EXPECT_TRUE(path.MakeRelative("/users/me/"));
    path.InsertBeforeExtension("_2");
    EXPECT_TRUE(path.MakeAbsolute("C:\\base"));
    EXPECT_STREQ(path, "C:/base/Skins/a_2.xml");
}

TEST_F(Files, ATreeIsCreatedWalkedInOrderAndCopied) {
    ASSERT_TRUE(CreateDirectoryPath(At("from/sub//deep/")));
    // "from/sub" was only created on the way to "deep", and it too must be open to its owner alone
    // (mode 0700).
    EXPECT_EQ(std::filesystem::status(At("from/sub").c_str()).permissions(), std::filesystem::perms::owner_all);
    const std::string large(100'000, 'x');
    folder.Write("from/z", large);
    folder.Write("from/sub/empty", "");

    EXPECT_TRUE(CopyDirectory(At("from"), At("from2")));
    EXPECT_THAT(Walk("from2"), ElementsAre(".", "..", "sub", "z"));
    EXPECT_THAT(Walk("from2/sub"), ElementsAre(".", "..", "deep", "empty"));
    EXPECT_EQ(ReadFile(folder.Path("from2/z")), large);
    // DeleteFile also removes an empty folder, which the empty walk below confirms.
    EXPECT_TRUE(DeleteFile(At("from2/sub/deep")));
    EXPECT_THAT(Walk("from2/sub/deep"), ElementsAre());
}

TEST_F(Files, FailuresAreReportedAndDestroyNothing) {
    const std::string kept = folder.Write("tree/kept", "content");
    // The target already has content, so a copy must find its source before it truncates anything;
    // the content check at the end would otherwise fail.
    EXPECT_FALSE(CopyFile(At("missing"), At("tree/kept")));
    // Both paths name one file in different spellings. Comparing text would miss that, and opening
    // the target for writing would empty the source.
    EXPECT_FALSE(CopyFile(At("tree/./kept"), At("tree/kept")));
    // On Linux every write to /dev/full fails for lack of space, so this covers an error that
    // appears only after both files are open.
    EXPECT_FALSE(CopyFile(At("tree/kept"), "/dev/full"));
    // A folder copied into itself would meet its own output while walking. The final walk shows
    // that "inside" was not even created.
    EXPECT_FALSE(CopyDirectory(At("tree/"), At("tree/inside")));
    EXPECT_FALSE(CopyDirectory(At("missing"), At("copy")));
    EXPECT_FALSE(CreateDirectory(At("tree/kept")));
    EXPECT_FALSE(CreateDirectoryPath(At("tree/kept")));
    EXPECT_FALSE(CreateDirectoryPath(At("tree/kept/a/b")));
    EXPECT_FALSE(CreateDirectoryPath(""));
    EXPECT_EQ(ReadFile(kept), "content");
    EXPECT_THAT(Walk("tree"), ElementsAre(".", "..", "kept"));
}

TEST_F(Files, TheUsersFoldersFollowTheDesktopsSettingsUnlessRedirected) {
    folder.Write("settings/user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    setenv("XDG_CONFIG_HOME", At("settings"), 1);
    EXPECT_STREQ(GetUserPreferencesFolder(), At("settings/Preferences"));
    EXPECT_EQ(GetUserDocumentsFolder().View(), getenv("HOME") + std::string("/Papers"));

    // The override outranks XDG_CONFIG_HOME, which is still set: preferences move to ".config"
    // below the new root, and documents to "Documents" instead of the configured "Papers".
    const Quarx::Platform::CUserRootOverride root(folder.Path());
    EXPECT_STREQ(GetUserPreferencesFolder(), At(".config/Preferences"));
    EXPECT_STREQ(GetGlobalPreferencesFolder(), At(".local/share/Preferences"));
    EXPECT_STREQ(GetUserDocumentsFolder(), At("Documents"));
    // The environment belongs to the whole process, so a value left behind would reach later
    // tests.
    unsetenv("XDG_CONFIG_HOME");

    CFilePath temporary;
    ASSERT_TRUE(MakeTemporaryFilePath("scratch", temporary));
    EXPECT_TRUE(temporary.View().starts_with(folder.Path("scratch")) && FileExists(temporary));
    using std::filesystem::perms;
    EXPECT_EQ(std::filesystem::status(temporary.GetString()).permissions(), perms::owner_read | perms::owner_write);
}

TEST_F(Files, ABundleIsFoundInEachLayoutAndCalled) {
    const std::string module = ReadFile(BuildPath("lib/libtest_module.so"));
    // Each pair holds the path to load and the library it must resolve to: a plain file, a folder
    // with a platform subfolder, and a folder with a library of another name directly inside.
    const char* const cases[][2] = {
        {"plain.so", "plain.so"}, {"A.vst3/", "A.vst3/Contents/x86_64-linux/A.so"}, {"B.vst", "B.vst/renamed.so"}};
    // This text file sorts before "A.so" and cannot be loaded, so taking the first ".so" in the
    // folder would fail; the library named after the bundle has to win.
    folder.Write("A.vst3/Contents/x86_64-linux/0.so", "a helper library");
    for (const auto& [bundlePath, libraryPath] : cases) {
        const std::string library = folder.Write(libraryPath, module);
        auto* bundle = LoadBundle(At(bundlePath));
        void* function = GetBundleFunction(bundle, "Twice");
        ASSERT_TRUE(function) << bundlePath;
        EXPECT_FALSE(GetBundleFunction(bundle, "Absent"));
        ReleaseBundle(bundle);
        // The call comes after the release on purpose: function pointers stay usable, so the
        // library must remain mapped.
        EXPECT_EQ(reinterpret_cast<int (*)(int)>(function)(21), 42);
        EXPECT_EQ(CModuleInfo::FromAddress(function).GetPath(), library);
    }
    for (const char* noBundle : {"missing", "A.vst3/Contents", "A.vst3/Contents/x86_64-linux/0.so"})
        EXPECT_FALSE(LoadBundle(At(noBundle))) << noBundle;
}

TEST(Modules, TheProgramIsNamedAndLoaderErrorsAreTold) {
    EXPECT_STREQ(CModuleInfo().GetFileName(), "foundation_system_tests");
    EXPECT_STREQ(CModuleInfo::FromAddress().GetPath(), CModuleInfo().GetPath());
    EXPECT_FALSE(OpenLibrary("/no/such.so"));
    EXPECT_THAT(GetLibraryError().c_str(), testing::HasSubstr("such.so"));

    void* library = OpenLibrary(BuildPath("lib/libtest_module.so").c_str());
    EXPECT_TRUE(GetLibrarySymbol(library, "Twice"));
    EXPECT_EQ(CloseLibrary(library), 0);
}

TEST(Opener, NothingStartsButForTheUsersOwnInput) {
    // With nobody acting, permission can come only from the CUserAction below. The opener exists
    // first so that the permitted launch is recorded.
    CRecordingOpener opener(CRecordingOpener::EActor::kNobody);
    EXPECT_FALSE(OpenWithApplication("https://example.org/"));
    {
        const Quarx::Platform::CUserAction user;
        EXPECT_TRUE(OpenWithApplication("https://example.org/"));
        // While the pause lives it suspends the enclosing user action, so the same request is
        // refused.
        const Quarx::Platform::CUserAction::CPause nested;
        EXPECT_FALSE(OpenWithApplication("https://example.org/")) << "within a nested run of the loop";
    }
    EXPECT_FALSE(OpenWithApplication("https://example.org/"));
    EXPECT_EQ(opener.launches.size(), 1u);
}

TEST_F(Files, TheTargetIsOneArgumentOfTheApplicationsOwnCommandLine) {
    // A shell would split this name or run parts of it, so it must arrive whole as one argument.
    const std::string document = folder.Write("a\"; touch $(x) `y`.txt", "text");
    const std::string pdf = folder.Write("x/y.pdf", "%PDF-1.4\n");
    const std::string program = std::filesystem::canonical("/usr/bin/true");
    const struct {
        std::string path;
        const char* application;
        std::vector<std::string> commandLine;
    } cases[] = {{document, nullptr, {program, "viewer", document}},
                 {"\"" + document + "\"", "", {program, "viewer", document}},
                 {pdf, "Finder", {program, "files", folder.Path("x")}},
                 {"https://example.org/y z", "\"quarx-test-browser\"", {program, "browser", "https://example.org/y z"}},
                 {"file://" + pdf, "quarx-test-viewer", {program, "viewer", pdf}}};
    CRecordingOpener opener;
    EXPECT_FALSE(OpenWithApplication(""));
    for (const auto& [path, application, commandLine] : cases) {
        ASSERT_TRUE(OpenWithApplication(path.c_str(), application)) << path;
        EXPECT_EQ(opener.launches.back(), commandLine);
    }
}

TEST_F(Files, ARealProgramReceivesShellCharactersUntouched) {
    const CSystemDesktopEntries applications;
    applications.Add("quarx-test-copier", "Exec=/usr/bin/cp %f " + folder.Path("copied") + "\nMimeType=text/plain;\n");
    const Quarx::Platform::CUserAction user;
    const std::string target = folder.Write("a\"; $(b) 'c' *", "text");
    ASSERT_TRUE(OpenWithApplication(target.c_str(), "quarx-test-copier"));
    // The copier runs as a separate process and may finish after the launch call has returned, so
    // wait until its output appears.
    while (!FileExists(At("copied")))
        sched_yield();
    // The four names are ".", "..", the source and the copy; a shell acting on the name could have
    // left others.
    EXPECT_EQ(Walk("").size(), 4u);
    EXPECT_FALSE(OpenWithApplication(target.c_str(), "no-such-program"));
}

namespace {

/// Writes what a walk meets as "name [inside], file".
class CTreeSketch final : public IFolderTreeVisitor {
public:
    void EnterFolder(const CFilePath& path) override {
        Separate();
        text += std::string(path.GetFileName()) + " [";
        fresh = true;
    }
    void LeaveFolder() override {
        text += "]";
        // An empty folder leaves the flag set, and the next sibling would then lose its comma: "l1
        // []l2 []" instead of "l1 [], l2 []".
        fresh = false;
    }
    void VisitFile(const CFilePath& path) override {
        Separate();
        text += path.GetFileName();
        ++files;
    }

    std::string text;
    int files = 0;

private:
    // The flag is read and cleared in one step, so only the first entry after "[" goes without a
    // comma; the empty-text test covers the very first entry. Entering "a", visiting "x", leaving
    // and visiting "y" gives "a [x], y".
    void Separate() {
        if (!std::exchange(fresh, false) && !text.empty())
            text += ", ";
    }
    bool fresh = false;
};

} // namespace

TEST_F(Files, AWalkThroughFoldersEndsWhateverItsLinksAndStopsAtItsBounds) {
    namespace fs = std::filesystem;
    // Each link points back at the root. The sketch shows it entered but empty, because its target
    // is already being walked.
    const auto self = [this](const char* root) {
        for (const char* link : {"l1", "l2", "l3", "l4", "l5"})
            fs::create_directory_symlink(".", folder.Path(std::string(root) + "/" + link));
    };
    const auto chain = [this](const char* root) {
        // Each level holds five links to the next, which would make 5^8 walks of the last.
        std::string level = root;
        for (int depth = 0; depth < 8; ++depth, level += "/n") {
            fs::create_directories(folder.Path(level + "/n"));
            for (const char* link : {"a", "b", "c", "d", "e"})
                fs::create_directory_symlink("n", folder.Path(level + "/" + link));
        }
    };
    // With a depth bound of 8, folder "9" is still reported but its contents are not, so "f" is
    // never counted. The walk nevertheless returns true.
    const auto deep = [this](const char* root) { folder.Write(std::string(root) + "/1/2/3/4/5/6/7/8/9/10/f", ""); };
    // Starting at 100 keeps all names three digits long, so text order equals number order. Only
    // ten of the 31 files fit the entry bound, and this cut does make the walk return false.
    const auto many = [this](const char* root) {
        for (int index = 0; index < 30; ++index)
            folder.Write(std::string(root) + "/" + std::to_string(100 + index), "");
    };
    // "whole" is the expected return value and "start" only a prefix of the sketch, which spares
    // the chain case its long tail.
    const struct {
        const char* root;
        std::function<void(const char*)> make;
        SFolderTreeBounds bounds;
        bool whole;
        int files;
        std::string_view start;
    } cases[] = {
        {"self", self, {.deepest = 8}, true, 1, "l1 [], l2 [], l3 [], l4 [], l5 [], x"},
        {"chain", chain, {.deepest = 20}, true, 1, "a [a [a [a [a [a [a [a []"},
        {"deep", deep, {.deepest = 8}, true, 1, "1 [2 [3 [4 [5 [6 [7 [8 [9 []]]]]]]]], x"},
        {"many", many, {.deepest = 8, .mostEntries = 10}, false, 10, "100, 101,"},
        {"hidden",
         [this](const char* root) { folder.Write(std::string(root) + "/.h/.f", ""); },
         {.deepest = 8, .skipHidden = true},
         true,
         1,
         "x"},
    };
    for (const auto& [root, make, bounds, whole, files, start] : cases) {
        // Every root gets this file, so a walk that finds nothing else still counts one; it sorts
        // after the other names.
        folder.Write(std::string(root) + "/x", "");
        make(root);
        CTreeSketch sketch;
        EXPECT_EQ(WalkFolderTree(At(root), sketch, bounds), whole) << root;
        EXPECT_EQ(sketch.files, files) << root;
        EXPECT_TRUE(std::string_view(sketch.text).starts_with(start)) << root << ": " << sketch.text;
        EXPECT_LT(sketch.text.size(), 1000u) << root << ": each folder is walked once";
    }
}
