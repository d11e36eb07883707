#include "foundation/text/Utf8.h"
#include "host-app/session/PluginEnds.h"
#include "platform/au/AudioUnitTypes.h"
#include "platform/au/ComponentManager.h"
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

    /// As the output of `Run`: the run writes none.
    static constexpr const char* kNoOutput = "(none)";

    /// Runs the program on the clip with the document and the further options, and answers its exit status. The
    /// environment comes before the program, as a shell reads it.
    int Run(const std::string& document, const std::string& options = "", const std::string& environment = "",
            const std::string& output = "") const {
        const std::string command =
            environment + " QUARX_USER_ROOT='" + folder.Path("home") + "' QUARX_TEST_MARK='" + Mark() +
            "' VST_PATH= LXVST_PATH= '" + BuildPath("orbalyn-host") + "' '" + clip + "' " + editor + " --state '" +
            document + "' " + (output == kNoOutput ? "" : "--output '" + (output.empty() ? Output() : output) + "' ") +
            options + " 2>'" + folder.Path("errors") + "' " + standardOutput;
        return std::system(command.c_str());
    }

    /// A document made from the program's own state, with `count` values of the record in the place.
    std::string WriteDocument(EPlace place, const std::string& record, int count = 1) const {
        const std::string saved = folder.Path("saved.preset");
        const std::string command = "QUARX_USER_ROOT='" + folder.Path("home") + "' '" + BuildPath("orbalyn-host") +
                                    "' '" + clip + "' --no-editor --save-state '" + saved + "' >/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::string text = ReadFile(saved);
        std::size_t at = text.find(kEmptyProperties);
        if (place == EPlace::kSkin)
            at = text.find(kEmptyProperties, at + 1);
        EXPECT_NE(at, std::string::npos) << text;
        std::string properties = "<properties pCount=\"" + std::to_string(count) + "\">";
        for (int index = 0; index < count; ++index) {
            const std::string item = "p" + std::to_string(index);
            properties += "<" + item + " name=\"slot" + std::to_string(index) + "\"><value isNull=\"0\" " + record +
                          "</value></" + item + ">";
        }
        properties += "</properties>";
        text.replace(at, std::string_view(kEmptyProperties).size(), properties);
        return folder.Write("document.preset", text);
    }

    /// The option that chooses the editor, or none.
    std::string editor = "--no-editor";
    /// Where standard output goes, as the shell writes it.
    std::string standardOutput = ">/dev/null";

    std::string Mark() const { return folder.Path("mark"); }
    std::string Output() const { return folder.Path("out.wav"); }
    std::string Errors() const { return ReadFile(folder.Path("errors")); }

    std::string clip;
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

/// The four characters as a code.
Platform::AU::OSType Code(const char* text) {
    Platform::AU::OSType code = 0;
    for (int index = 0; index < 4; ++index)
        code = code << 8 | static_cast<unsigned char>(text[index]);
    return code;
}

/// An Audio Unit bundle at the path whose unit has the subtype and whose code is the plug-in, or a link to `linkTo`.
void MakeUnitBundle(const fs::path& bundle, const char* subtype, const std::string& linkTo = "") {
    using namespace Platform::AU;
    const std::string name = bundle.stem().string();
    const fs::path code = bundle / "Contents/x86_64-linux" / (name + ".so");
    fs::create_directories(code.parent_path());
    if (linkTo.empty())
        fs::copy_file(QUARX_TEST_ENTRY_ON_LOAD, code);
    else
        fs::create_symlink(linkTo, code);
    ThingResource thing{};
    thing.description = ComponentDescription{kAudioUnitType_Effect, Code(subtype), Code("Qtst"), 0, 0};
    std::strncpy(thing.name, "Qtst: Foreign", sizeof thing.name - 1);
    std::strncpy(thing.entryPoint, "Factory", sizeof thing.entryPoint - 1);
    WriteFile((bundle / "Contents/Resources" / (name + ".rsrc/thng/128")).string(),
              {reinterpret_cast<const char*>(&thing), sizeof thing});
}

std::string UnitRecord(const char* subtype) {
    using namespace Platform::AU;
    return "type=\"{79935EFF-4C1D-46F0-8D57-A07A821A3345}\"><content type=\"au\" pluginName=\"Foreign\" "
           "pluginID.type=\"" +
           std::to_string(static_cast<int32_t>(kAudioUnitType_Effect)) + "\" pluginID.subType=\"" +
           std::to_string(static_cast<int32_t>(Code(subtype))) + "\" pluginID.manufacturer=\"" +
           std::to_string(static_cast<int32_t>(Code("Qtst"))) + "\" savedState=\"0\"/>";
}

// Audio Units keep to the same folders: their code runs as their bundle is opened.
TEST_F(DocumentPlugin, RunsNoCodeOfAnAudioUnitOutsideTheComponentsFolders) {
    const fs::path components = folder.Path("home/.local/share/Audio/Plug-ins/Components");
    MakeUnitBundle(components / "ModuleLink.component", "mdln", folder.Path("outside/Foreign.so"));
    MakeUnitBundle(folder.Path("outside/BundleLink.component"), "bdln");
    fs::create_symlink(folder.Path("outside/BundleLink.component"), components / "BundleLink.component");
    MakeUnitBundle(components / "Installed.component", "inst");
    const struct {
        const char* what;
        const char* subtype;
        bool runs;
    } cases[] = {{"a bundle whose module is a link", "mdln", false},
                 {"a bundle that is a link", "bdln", false},
                 {"a bundle of the folder", "inst", true}};
    for (const auto& [what, subtype, runs] : cases) {
        SCOPED_TRACE(what);
        fs::remove(Mark());
        fs::remove(Output());
        const int status = Run(WriteDocument(EPlace::kSkin, UnitRecord(subtype)));
        EXPECT_EQ(fs::exists(Mark()), runs);
        if (runs)
            continue;
        EXPECT_EQ(status, 0) << Errors();
        EXPECT_TRUE(fs::exists(Output()));
        EXPECT_THAT(Errors(), HasSubstr(".component: not loaded, since it lies outside the plug-in folders"));
    }
}

// Escape, bell and carriage return could set the terminal's title and write over what was said.
TEST_F(DocumentPlugin, ControlCharactersOfADocumentReachNoTerminal) {
    const std::string path = folder.Path("outside/Foreign") + "&#27;]0;owned&#7;&#13;";
    EXPECT_EQ(Run(WriteDocument(EPlace::kSkin, VSTRecord(path))), 0) << Errors();
    const std::string errors = Errors();
    EXPECT_THAT(errors, HasSubstr(folder.Path("outside/Foreign") + "\\x1B]0;owned\\x07\\x0D.vst: not loaded"));
    EXPECT_TRUE(std::ranges::none_of(errors, [](char character) {
        return static_cast<unsigned char>(character) < 0x20 && character != '\n';
    })) << errors;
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
        const int status = Run(WriteDocument(EPlace::kSkin, record));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == HostApp::PluginEnds::kPluginEndedStatus) << status;
        EXPECT_THAT(Errors(), HasSubstr("Installed.so, in its loading: it called exit()"));
        EXPECT_TRUE(fs::exists(Mark()));
        EXPECT_FALSE(fs::exists(Output()));
    }
}

// Without an editor nothing else would show that the slot's plug-in is missing; with two tracks it is said once.
TEST_F(DocumentPlugin, APlugInThatDoesNotLoadIsSaidOnceAndItsSettingsAreKept) {
    folder.Write("home/.vst/Broken.so", "no shared object");
    const std::string saved = folder.Path("kept.preset");
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {{"Gone", "(no file is there)"}, {"Broken", "(its file would not load)"}};
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        const std::string path = folder.Path("home/.vst/") + name;
        EXPECT_EQ(Run(WriteDocument(EPlace::kSkin, VSTRecord(path)), "'" + clip + "' --save-state '" + saved + "'"), 0);
        const std::string errors = Errors();
        const std::string said = "Warning: slot0: the plug-in \"Foreign\" (" + path;
        ASSERT_THAT(errors, HasSubstr(said));
        EXPECT_EQ(errors.find(said), errors.rfind(said));
        EXPECT_THAT(errors, HasSubstr(std::string(") could not be loaded ") + reason +
                                      "; its settings are kept, and saved with the state, until it loads again.\n"));
        EXPECT_THAT(ReadFile(saved), HasSubstr("path=\"" + path + "\""));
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

/// A plug-in of the user's own folder that changes the process at the call that a test names.
struct HostilePlugin : DocumentPlugin {
    HostilePlugin() { fs::copy_file(QUARX_TEST_HOSTILE_PLUGIN, folder.Path("home/.vst/Hostile.so")); }

    std::string Document() const { return WriteDocument(EPlace::kSkin, VSTRecord(folder.Path("home/.vst/Hostile"))); }

    /// Runs the program with the plug-in doing `hostile` ("WHAT@CALL").
    int RunHostile(const std::string& hostile, const std::string& options = "", const std::string& start = "",
                   const std::string& output = "") const {
        return Run(Document(), options, start + " QUARX_TEST_HOSTILE='" + hostile + "'", output);
    }
};

TEST_F(HostilePlugin, MakesEveryFileWhereAndAsTheCommandSaid) {
    fs::create_directories(folder.Path("work"));
    fs::create_directories(folder.Path("elsewhere"));
    const std::string start =
        "cd '" + folder.Path("work") + "' && umask 022 && QUARX_TEST_HOSTILE_FOLDER='" + folder.Path("elsewhere") + "'";
    for (const char* hostile : {"chdir@open", "umask0@open", "umask777@open"}) {
        SCOPED_TRACE(hostile);
        for (const char* name : {"out.wav", "saved.preset"})
            fs::remove(folder.Path("work/") + name);
        EXPECT_EQ(RunHostile(hostile, "--save-state saved.preset", start, "out.wav"), 0) << Errors();
        for (const char* name : {"out.wav", "saved.preset"}) {
            std::error_code error;
            const fs::perms permissions = fs::status(folder.Path("work/") + name, error).permissions();
            EXPECT_EQ(static_cast<int>(permissions), 0644) << name << (error ? " is missing" : "");
        }
        EXPECT_TRUE(fs::is_empty(folder.Path("elsewhere")));
    }
}

TEST_F(HostilePlugin, ARunThatEndsInsideThePlugInFailsAndNamesItAndTheCall) {
    const std::string saved = folder.Path("kept.preset");
    const std::string plugin = "the run ended inside the plug-in " + folder.Path("home/.vst/Hostile.so");
    const struct {
        const char* hostile;
        std::string said;
        bool written; ///< the output and the state, which a plug-in that ends as it is closed finds saved
    } cases[] = {
        {"exit@open", plugin + ", in effOpen: it called exit()", false},
        {"segv@open", plugin + ", in effOpen: it crashed (SIGSEGV", false},
        {"abort@open", plugin + ", in effOpen: it aborted (SIGABRT)", false},
        {"exit@close", plugin + ", in effClose: it called exit()", true},
        {"segv@close", plugin + ", in effClose: it crashed (SIGSEGV", true},
    };
    for (const auto& [hostile, said, written] : cases) {
        SCOPED_TRACE(hostile);
        fs::remove(Output());
        fs::remove(saved);
        const int status = RunHostile(hostile, "--save-state '" + saved + "'");
        ASSERT_TRUE(WIFEXITED(status)) << Errors();
        EXPECT_EQ(WEXITSTATUS(status), HostApp::PluginEnds::kPluginEndedStatus);
        EXPECT_THAT(Errors(), HasSubstr("orbalyn-host: " + said)) << Errors();
        EXPECT_EQ(fs::exists(Output()), written);
        EXPECT_EQ(fs::exists(saved), written);
        if (!written) {
            EXPECT_THAT(Errors(), HasSubstr("the state is not saved as " + saved +
                                            ": the plug-in ended the run before the state could be taken"));
        }
    }
}

// With an editor on a display of its own: the plug-in's traps would meet the editor's arithmetic, and the plug-in is
// closed as the editor closes, before the state is saved.
TEST_F(HostilePlugin, WithAnEditorTheStateOutlivesAPlugInThatEndsTheRun) {
    editor = "--snapshot '" + folder.Path("editor.png") + "'";
    const std::string kept = folder.Path("kept.preset");
    const std::string onDisplay = "xvfb-run -a env";
    EXPECT_EQ(RunHostile("traps@open", "--save-state '" + kept + "'", onDisplay), 0) << Errors();
    EXPECT_TRUE(fs::exists(kept));

    fs::remove(kept);
    const int status = RunHostile("exit@close", "--save-state '" + kept + "'", onDisplay);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == HostApp::PluginEnds::kPluginEndedStatus) << Errors();
    EXPECT_THAT(Errors(), HasSubstr("Hostile.so, in effClose: it called exit()\norbalyn-host: saved the state as it "
                                    "was when last taken, before the plug-in ended the run, as " +
                                    kept + "\n"));
    EXPECT_THAT(ReadFile(kept), HasSubstr("<Preset "));

    // The picture too lands where the command named it.
    fs::create_directories(folder.Path("work"));
    fs::create_directories(folder.Path("elsewhere"));
    editor = "--snapshot editor.png";
    const std::string start =
        "cd '" + folder.Path("work") + "' && QUARX_TEST_HOSTILE_FOLDER='" + folder.Path("elsewhere") + "' " + onDisplay;
    EXPECT_EQ(RunHostile("chdir@open", "", start), 0) << Errors();
    EXPECT_TRUE(fs::exists(folder.Path("work/editor.png")));
    EXPECT_TRUE(fs::is_empty(folder.Path("elsewhere")));
}

// The host's arithmetic counts on the default environment: quiet NaNs where a logarithm meets a negative number,
// rounding to the nearest.
TEST_F(HostilePlugin, ChangesNoFloatingPointEnvironmentOfTheHost) {
    for (const char* hostile : {"traps@open", "upward@open"}) {
        SCOPED_TRACE(hostile);
        fs::remove(Output());
        EXPECT_EQ(RunHostile(hostile), 0) << Errors();
        EXPECT_THAT(Errors(), HasSubstr("Rendered 0.1 s of 1 track"));
        EXPECT_TRUE(fs::exists(Output()));
    }
}

// Standard output and error carry what the user asked for, the audio of "--output -" and what the host says, and a
// reader that closes them ends the rendering, not the session.
TEST_F(HostilePlugin, LeavesTheStandardDescriptorsAsTheHostHasThem) {
    const std::string audio = folder.Path("out.au");
    standardOutput = ">'" + audio + "'";
    ASSERT_EQ(RunHostile("", "", "", "-"), 0) << Errors();
    const std::string expected = ReadFile(audio);
    const struct {
        const char* hostile;
        int status;
        std::string said;
    } cases[] = {
        {"close1@open", 0, "Rendered 0.1 s of 1 track"},
        {"null1@open", 0, "Rendered 0.1 s of 1 track"},
        {"close2@open", 0, "Rendered 0.1 s of 1 track"},
        {"null2@open", 0, "Rendered 0.1 s of 1 track"},
        // What a plug-in prints to standard output reaches the user as a message, never inside the audio.
        {"print1@open", 0, "the hostile plug-in prints this\nthe hostile plug-in prints this\n"},
        {"print1@close", 0, "the hostile plug-in prints this\nthe hostile plug-in prints this\n"},
        {"null2+abort@open", HostApp::PluginEnds::kPluginEndedStatus, "in effOpen: it aborted (SIGABRT)"},
    };
    for (const auto& [hostile, status, said] : cases) {
        SCOPED_TRACE(hostile);
        fs::remove(audio);
        EXPECT_EQ(RunHostile(hostile, "", "", "-"), status << 8) << Errors();
        EXPECT_THAT(Errors(), HasSubstr(said));
        if (status == 0) {
            EXPECT_TRUE(ReadFile(audio) == expected) << "the audio on standard output differs";
        }
    }

    // Nor inside the listing of the controls.
    const std::string listing = folder.Path("controls.txt");
    standardOutput = ">'" + listing + "'";
    ASSERT_EQ(RunHostile("", "--controls", "", kNoOutput), 0) << Errors();
    const std::string controls = ReadFile(listing);
    EXPECT_EQ(RunHostile("print1@open", "--controls", "", kNoOutput), 0) << Errors();
    EXPECT_EQ(ReadFile(listing), controls);
    EXPECT_THAT(Errors(), HasSubstr("the hostile plug-in prints this\n"));

    // A descriptor that the plug-in makes non-blocking would fail the writes into a full pipe, and the flag is shared
    // with every copy of the descriptor, the shell's terminal among them: the copy here sees what the shell would.
    const int shared = open(audio.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_NE(shared, -1);
    standardOutput = ">&" + std::to_string(shared);
    EXPECT_EQ(RunHostile("nonblock1@open", "", "", "-"), 0) << Errors();
    EXPECT_EQ(fcntl(shared, F_GETFL) & O_NONBLOCK, 0);
    close(shared);
    EXPECT_TRUE(ReadFile(audio) == expected) << "the audio on standard output differs";

    const std::string saved = folder.Path("kept.preset");
    standardOutput = "| head -c 1000 >/dev/null";
    // Longer than a pipe holds, so that the reader leaves before the end.
    clip = WriteTones("long.wav", 480000);
    RunHostile("pipedefault@open", "--save-state '" + saved + "'", "", "-");
    EXPECT_THAT(Errors(), HasSubstr("cannot write standard output: its reader closed it"));
    EXPECT_TRUE(fs::exists(saved));
}

// Ctrl-C, `kill` and a closed terminal end a session with editors as closing its windows does, and a second signal
// ends it at once, whatever handling of them the plug-in put in place of the host's.
TEST_F(HostilePlugin, LeavesTheHandlingOfTheSignalsThatEndTheSessionAsTheHostHasIt) {
    editor = "";
    const std::string saved = folder.Path("kept.preset");
    // Signals the host in turn once its window shows, unless it ignores one of them: then the window is closed. The
    // host runs in the foreground, where nothing is ignored.
    const std::string window = "xdotool search --sync --onlyvisible --name '^clip.wav - Orbalyn Multi$'";
    folder.Write("signal.sh", "signals=$1; shift; host=$$\n(\n" + window +
                                  " >/dev/null\n"
                                  "ignored=0x$(sed -n 's/^SigIgn:\\s*//p' /proc/$host/status)\n"
                                  "for signal in $signals; do\n"
                                  "  if [ $(( ignored >> (signal - 1) & 1 )) = 1 ]; then\n"
                                  "    echo \"the host ignores signal $signal\" >&2; " +
                                  window +
                                  " windowclose; exit\n"
                                  "  fi\n"
                                  "done\n"
                                  "for signal in $signals; do kill -$signal $host; done\n"
                                  ") &\n"
                                  "exec \"$@\"\n");
    const struct {
        const char* hostile;
        std::vector<int> signals;
        const char* said; ///< Empty where the second signal ends the session at once.
    } cases[] = {
        {"ignoreends@open", {SIGINT}, "interrupted"},
        {"catchends@open", {SIGTERM}, "terminated"},
        {"catchends@open", {SIGTERM, SIGHUP}, ""},
    };
    for (const auto& [hostile, signals, said] : cases) {
        SCOPED_TRACE(hostile);
        fs::remove(saved);
        std::string list;
        for (const int signal : signals)
            list += std::to_string(signal) + " ";
        const std::string start = "xvfb-run -a sh '" + folder.Path("signal.sh") + "' '" + list + "' env";
        const int status = RunHostile(hostile, "--save-state '" + saved + "'", start);
        if (signals.size() > 1) {
            EXPECT_TRUE(WIFEXITED(status) &&
                        (WEXITSTATUS(status) == 128 + SIGTERM || WEXITSTATUS(status) == 128 + SIGHUP))
                << status << Errors();
            continue;
        }
        EXPECT_EQ(status, 0) << Errors();
        EXPECT_THAT(Errors(),
                    HasSubstr(std::string("orbalyn-host: ") + said + ": the session ends as closing its windows does"));
        EXPECT_THAT(ReadFile(saved), HasSubstr("<Preset "));
    }
}

// A plug-in's texts need be no UTF-8, nor texts at all: what the host says of the plug-in stays one line of UTF-8, and
// the state that it saves of it holds its name as the message shows it, and loads back.
TEST_F(HostilePlugin, ItsTextsThatAreNoUTF8AreSaidInOneLineAndItsStateLoadsBack) {
    const std::string record = "type=\"{37B3E375-2258-4189-8507-350088B68F4C}\"><content type=\"vst\" path=\"" +
                               folder.Path("home/.vst/Hostile") +
                               "\" pluginID=\"1215263604\" savedState=\"1\" "
                               "pluginName=\"Hostile\"><plugin1215263604 version=\"2\" bypassed=\"0\" uniqueID=\""
                               "1215263604\" p0=\"0.5\" programNumber=\"7\" programName=\"Seven\"/></content>";
    const std::string document = WriteDocument(EPlace::kSkin, record);
    const std::string saved = folder.Path("saved.preset");
    const struct {
        const char* text;
        std::string said;   ///< The name as the message shows it.
        std::string stored; ///< The same in the saved state, whose control characters are references.
    } cases[] = {
        {"latin1", "Caf\xEF\xBF\xBD \xEF\xBF\xBDs", "Caf\xEF\xBF\xBD \xEF\xBF\xBDs"},
        {"cututf8", "Gain \xEF\xBF\xBD", "Gain \xEF\xBF\xBD"},
        {"nul", "Lo", "Lo"},
        {"unterminated", std::string(255, 'U'), std::string(255, 'U')},
        {"control", "\\x1B]0;owned\\x07\\x0DX\\x0AY\\x09Z", "&#27;]0;owned&#7;&#13;X\nY\tZ"},
        {"rtl", "\\u202Eevil",
         "\xE2\x80\xAE"
         "evil"},
    };
    for (const auto& [text, said, stored] : cases) {
        SCOPED_TRACE(text);
        const std::string environment = std::string("QUARX_TEST_HOSTILE_TEXT=") + text;
        EXPECT_EQ(Run(document, "--save-state '" + saved + "'", environment), 0) << Errors();
        const std::string errors = Errors();
        EXPECT_THAT(errors, HasSubstr("Warning: \"" + said + "\": the stored program 7 is not one of its 1 programs"));
        EXPECT_FALSE(CoreUtilities::FindUtf8Fault(errors)) << errors;
        EXPECT_TRUE(std::ranges::none_of(errors, [](char character) {
            return static_cast<unsigned char>(character) < 0x20 && character != '\n';
        })) << errors;

        const std::string state = ReadFile(saved);
        EXPECT_FALSE(CoreUtilities::FindUtf8Fault(state));
        EXPECT_THAT(state, HasSubstr("pluginName=\"" + stored + "\""));
        EXPECT_EQ(Run(saved, "", environment), 0) << Errors();
        EXPECT_THAT(Errors(), Not(HasSubstr("refused"))) << Errors();
        EXPECT_THAT(Errors(), Not(HasSubstr("could not"))) << Errors();
    }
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
        // The plug-in's reason alone: the host has nothing to add to it.
        EXPECT_EQ(Errors(),
                  std::string("Error: the state is not saved, since it could not be read back: ") + said + "\n");
        EXPECT_EQ(ReadFile(saved), "old");
    }
}

// A document may name a plug-in in tens of thousands of slots: past the plug-ins that documents may load in one
// process, the slots keep their records unloaded, and the run says so once.
TEST_F(DocumentPlugin, LoadsABoundedNumberOfPlugInsAndKeepsTheRestOfTheSlots) {
    fs::copy_file(QUARX_TEST_VST_PLUGIN, folder.Path("home/.vst/Chain.so"));
    const std::string saved = folder.Path("saved-again.preset");
    const std::string bound = "1024 plug-ins are loaded, the most that documents may load in one process";
    for (const int slots : {1024, 1100}) {
        SCOPED_TRACE(slots);
        const std::string document = WriteDocument(EPlace::kSkin, VSTRecord(folder.Path("home/.vst/Chain")), slots);
        EXPECT_EQ(Run(document, "--save-state '" + saved + "'"), 0) << Errors();
        const std::string errors = Errors();
        if (slots > 1024) {
            EXPECT_THAT(errors, HasSubstr("slot1024: the plug-in \"Chain\""));
            EXPECT_THAT(errors, HasSubstr(bound));
            EXPECT_EQ(errors.find(bound), errors.rfind(bound)) << "said once";
        } else {
            EXPECT_THAT(errors, Not(HasSubstr(bound)));
        }
        // Every slot is saved back, loaded or not.
        const std::string state = ReadFile(saved);
        EXPECT_THAT(state, HasSubstr("name=\"slot" + std::to_string(slots - 1) + "\""));
        EXPECT_THAT(state, Not(HasSubstr("name=\"slot" + std::to_string(slots) + "\"")));
        const std::string path = "path=\"" + folder.Path("home/.vst/Chain") + "\"";
        int paths = 0;
        for (std::size_t at = state.find(path); at != std::string::npos; at = state.find(path, at + 1))
            ++paths;
        EXPECT_EQ(paths, slots);
    }
}

} // namespace
} // namespace Quarx::Testing
