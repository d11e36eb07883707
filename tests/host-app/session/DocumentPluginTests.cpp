#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Quarx::Testing {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

/// Where a state keeps a value: the analyser's own model, which has no place for a hosted plug-in, or the skin's
/// state, which keeps what a skin loaded later may have.
enum class EPlace { kModel, kSkin };

constexpr const char* kEmptyProperties = "<properties pCount=\"0\"/>";

/// A state or a preset that names a plug-in, handed to the host program as a user would: the plug-in's code must not
/// run unless it lies in a plug-in folder.
struct DocumentPlugin : SSessionTest {
    DocumentPlugin() : SSessionTest("plug-ins/OrbalynMulti.dpm"), clip(WriteTones("clip.wav", 4800)) {
        const std::string bundle = folder.Path("outside/Foreign.vst3/Contents/x86_64-linux");
        fs::create_directories(bundle);
        fs::create_directories(folder.Path("home/.vst"));
        fs::copy_file(QUARX_TEST_ENTRY_ON_LOAD, folder.Path("outside/Foreign.so"));
        fs::copy_file(QUARX_TEST_ENTRY_ON_LOAD, bundle + "/Foreign.so");
        fs::copy_file(QUARX_TEST_ENTRY_ON_LOAD, folder.Path("home/.vst/Installed.so"));
        fs::create_symlink(folder.Path("outside/Foreign.so"), folder.Path("home/.vst/Linked.so"));
        MakeBundle("home/.vst3/Installed.vst3");
        // Real folders in the plug-in folders, whose module is a link out of them.
        MakeBundle("home/.vst3/ModuleLink.vst3", folder.Path("outside/Foreign.so"));
        MakeBundle("home/.vst/ModuleLink.vst", folder.Path("outside/Foreign.so"));
        // A link in the middle of the path: the bundle's own folder is real, its "Contents" leads out.
        fs::create_directories(folder.Path("home/.vst3/ContentsLink.vst3"));
        fs::create_symlink(folder.Path("outside/Foreign.vst3/Contents"),
                           folder.Path("home/.vst3/ContentsLink.vst3/Contents"));
        fs::create_symlink(folder.Path("outside/Foreign.vst3"), folder.Path("home/.vst3/BundleLink.vst3"));
    }

    /// A bundle at the path in the test's folder whose module is a copy of the plug-in, or a link to `linkTo`.
    void MakeBundle(const std::string& path, const std::string& linkTo = "") const {
        const fs::path bundle = folder.Path(path);
        const fs::path binaries = bundle / "Contents/x86_64-linux";
        fs::create_directories(binaries);
        const fs::path module = binaries / (bundle.stem().string() + ".so");
        if (linkTo.empty())
            fs::copy_file(QUARX_TEST_ENTRY_ON_LOAD, module);
        else
            fs::create_symlink(linkTo, module);
    }

    /// Runs the program on the clip with the document, the further options and variables of the environment, and
    /// answers its raw exit status.
    int Run(const std::string& document, const std::string& options = "", const std::string& environment = "") const {
        const std::string command = environment + " QUARX_USER_ROOT='" + folder.Path("home") + "' QUARX_TEST_MARK='" +
                                    Mark() + "' VST_PATH= LXVST_PATH= '" + BuildPath("orbalyn-host") + "' '" + clip +
                                    "' --no-editor --state '" + document + "' --output '" + Output() + "' " + options +
                                    " 2>'" + folder.Path("errors") + "' >/dev/null";
        return std::system(command.c_str());
    }

    /// A document made from the program's own state, with one value in the place.
    std::string WriteDocument(EPlace place, const std::string& record) const {
        const std::string saved = folder.Path("saved.preset");
        const std::string command = "QUARX_USER_ROOT='" + folder.Path("home") + "' '" + BuildPath("orbalyn-host") +
                                    "' '" + clip + "' --no-editor --save-state '" + saved + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::string text = ReadFile(saved);
        std::size_t at = text.find(kEmptyProperties);
        if (place == EPlace::kSkin)
            at = text.find(kEmptyProperties, at + 1);
        EXPECT_NE(at, std::string::npos) << text;
        const std::string properties =
            "<properties pCount=\"1\"><p0 name=\"slot0\"><value isNull=\"0\" " + record + "</value></p0></properties>";
        text.replace(at, std::string_view(kEmptyProperties).size(), properties);
        return folder.Write("document.preset", text);
    }

    std::string Mark() const { return folder.Path("mark"); }
    std::string Output() const { return folder.Path("out.wav"); }
    std::string Errors() const { return ReadFile(folder.Path("errors")); }

    const std::string clip;
};

std::string VSTRecord(const std::string& path) {
    return "type=\"{37B3E375-2258-4189-8507-350088B68F4C}\"><content type=\"vst\" path=\"" + path +
           "\" pluginID=\"0\" savedState=\"0\" pluginName=\"Foreign\"/>";
}

std::string VST3Record(const std::string& path) {
    return "type=\"{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}\"><content type=\"vst3\" path=\"" + path +
           "\" pluginID=\"11111111222222223333333344444444\" savedState=\"0\" pluginName=\"Foreign\"/>";
}

TEST_F(DocumentPlugin, RunsNoCodeOfAPlugInOutsideThePlugInFolders) {
    const std::string outside = folder.Path("outside/Foreign");
    const struct {
        const char* what;
        EPlace place;
        std::string record;
    } cases[] = {
        {"a value that the model has no place for", EPlace::kModel, VSTRecord(outside)},
        {"an absolute path", EPlace::kSkin, VSTRecord(outside)},
        {"a VST3 bundle", EPlace::kSkin, VST3Record(outside)},
        {"a way out of a plug-in folder", EPlace::kSkin, VSTRecord(folder.Path("home/.vst/../outside/Foreign"))},
        {"a path relative to the VST folder", EPlace::kSkin, VSTRecord("../../.." + outside)},
        {"a link that leads out of a plug-in folder", EPlace::kSkin, VSTRecord(folder.Path("home/.vst/Linked"))},
        {"a VST3 bundle that is a link", EPlace::kSkin, VST3Record(folder.Path("home/.vst3/BundleLink"))},
        {"a VST3 bundle whose module is a link", EPlace::kSkin, VST3Record(folder.Path("home/.vst3/ModuleLink"))},
        {"a VST3 bundle whose contents are a link", EPlace::kSkin, VST3Record(folder.Path("home/.vst3/ContentsLink"))},
        {"a VST 2 bundle whose module is a link", EPlace::kSkin, VSTRecord(folder.Path("home/.vst/ModuleLink"))},
        {"a stored VST3 path relative to the user's folder", EPlace::kSkin, VST3Record("ModuleLink")},
    };
    for (const auto& [what, place, record] : cases) {
        SCOPED_TRACE(what);
        fs::remove(Mark());
        fs::remove(Output());
        EXPECT_EQ(Run(WriteDocument(place, record)), 0) << Errors();
        EXPECT_FALSE(fs::exists(Mark()));
        EXPECT_TRUE(fs::exists(Output()));
        if (place == EPlace::kSkin)
            EXPECT_THAT(Errors(), HasSubstr("lies outside the plug-in folders"));
        else
            EXPECT_THAT(Errors(), Not(HasSubstr("Foreign")));
    }
}

TEST_F(DocumentPlugin, LoadsAPlugInOfAPlugInFolder) {
    const struct {
        const char* what;
        std::string record;
    } cases[] = {
        {"a VST 2 shared object", VSTRecord(folder.Path("home/.vst/Installed"))},
        {"a VST3 bundle", VST3Record(folder.Path("home/.vst3/Installed"))},
    };
    for (const auto& [what, record] : cases) {
        SCOPED_TRACE(what);
        fs::remove(Mark());
        fs::remove(Output());
        // The plug-in ends the program as it loads, before any output is written.
        EXPECT_EQ(Run(WriteDocument(EPlace::kSkin, record)), 0);
        EXPECT_TRUE(fs::exists(Mark()));
        EXPECT_FALSE(fs::exists(Output()));
    }
}

// A plug-in written in C++ throws as its program is named, which a restore does, and as it closes, at the end of every
// run: the run ends as it should, and the plug-in is named.
TEST_F(DocumentPlugin, APlugInThatThrowsEndsNoRunAndIsNamed) {
    fs::copy_file(QUARX_TEST_THROWING_PLUGIN, folder.Path("home/.vst/Thrower.so"));
    const std::string saved = folder.Path("with-plugin.preset");
    const std::string threw = "\"Thrower\": the plug-in failed unexpectedly (it threw an exception) ";
    EXPECT_EQ(
        Run(WriteDocument(EPlace::kSkin, VSTRecord(folder.Path("home/.vst/Thrower"))), "--save-state '" + saved + "'"),
        0)
        << Errors();
    EXPECT_THAT(Errors(), HasSubstr(threw + "while it was closed."));
    EXPECT_THAT(Errors(), Not(HasSubstr("refused")));
    EXPECT_TRUE(fs::exists(Output()));
    ASSERT_THAT(ReadFile(saved), HasSubstr("Thrower"));

    fs::remove(Output());
    EXPECT_EQ(Run(saved), 0) << Errors();
    EXPECT_THAT(Errors(), HasSubstr(threw + "while it took its stored state."));
    EXPECT_TRUE(fs::exists(Output()));
}

// What a hosted plug-in gives as its state may pass what a state may hold when it is read back: such a state is not
// saved, the old file stays, and the message says why.
TEST_F(DocumentPlugin, AStateThatCouldNotBeReadBackIsNotSaved) {
    fs::copy_file(QUARX_TEST_VST_PLUGIN, folder.Path("home/.vst/Large.so"));
    const std::string document = WriteDocument(EPlace::kSkin, VSTRecord(folder.Path("home/.vst/Large")));
    const std::string saved = folder.Path("saved-again.preset");
    const struct {
        const char* size;
        int status;
        const char* said; ///< Empty where the state is saved and read back.
    } cases[] = {
        {"QUARX_TEST_PARAMS=4000", 0, ""},
        {"QUARX_TEST_PARAMS=5000", 1, "an element of it would hold more than 4096 attributes."},
        {"QUARX_TEST_CHUNK_BYTES=51000000", 1,
         "an item of it would hold 51000000 bytes, more than the 50331645 that one item may hold."},
    };
    for (const auto& [size, status, said] : cases) {
        SCOPED_TRACE(size);
        WriteFile(saved, "old");
        EXPECT_EQ(Run(document, "--save-state '" + saved + "'", size), status << 8) << Errors();
        if (*said == 0) {
            EXPECT_THAT(ReadFile(saved), HasSubstr(" p3999=\""));
            EXPECT_EQ(Run(saved, "", size), 0) << Errors();
            EXPECT_THAT(Errors(), Not(HasSubstr("refused")));
            continue;
        }
        EXPECT_THAT(Errors(),
                    HasSubstr(std::string("the state is not saved, since it could not be read back: ") + said));
        EXPECT_EQ(ReadFile(saved), "old");
    }
}

} // namespace
} // namespace Quarx::Testing
