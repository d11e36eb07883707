/*
 * Runs whole sessions of the host program with their editor windows and checks the files they
 * write, what they say on standard error and how they end. Many tests call Play, which blocks in
 * this process until the session ends, so they first queue with User::Later the steps that are to
 * happen inside its run loop. Tests of signals, a lost display or peak memory start the program as
 * a process of its own and read its log after it has ended. The last tests leave the session out
 * and drive CPlayer over tracks directly, noting the transport's position at each report of the
 * probe.
 */
#include "host-app/session/Player.h"
#include "platform/system/UserFolders.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/FilePanel.h"
#include "platform/ui/RunLoop.h"
#include "platform/ui/Window.h"
#include "tests/host-app/HostProcess.h"
#include "tests/host-app/SessionRun.h"
#include "tests/host-app/editors/ProgramRun.h"
#include "tests/support/gui/User.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <png.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <functional>

namespace Quarx::Testing {
namespace {

using namespace HostApp;
using Platform::CWindow;
using testing::ElementsAre;

// The bundle calls itself Probe. At its default settings its output equals its input, so
// recordings can be compared with the clips that went in.
struct EditorSession : SSessionTest {
    EditorSession() : SSessionTest("test-plug-ins/TestProduct.dpm") {}
};

/// From the back to the front.
std::vector<CWindow*> GetHostWindows() {
    std::vector<CWindow*> windows;
    for (CWindow* window : Platform::CApplication::GetShared().GetWindows()) {
        // Hidden windows and those with a parent are left out. GetWindows goes from the front to
        // the back, so inserting at the beginning turns the order round; the callers' front() is
        // thus the rearmost window.
        if (window->IsVisible() && !window->GetParentWindow())
            windows.insert(windows.begin(), window);
    }
    return windows;
}

TEST_F(EditorSession, ASnapshotPlaysOnceAndShowsTheEditor) {
    const std::string picture = folder.Path("editor.png");
    // The second run loads the bundle anew, into a process that has had its windows.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(Play({WriteTones("a.wav", 4800), WriteTones("b.wav", 9600), "--snapshot", picture}), 0);
    EXPECT_EQ(output.str(), "");
    EXPECT_THAT(errors.str(),
                testing::HasSubstr("editor.png.\nPlayed 0.2 s of 2 tracks through Probe at 48000 Hz in blocks "
                                   "of 512.\n"));
    EXPECT_TRUE(GetHostWindows().empty());

    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, picture.c_str()));
    // Beginning the read fills in the size and the file's own format, so the wanted format is set
    // after it and before the pixels are fetched.
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> pixels(image.width * image.height);
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 300u);
    // Read as little-endian words, BGRA bytes are 0xAARRGGBB, so this counts opaque blue pixels:
    // as many as an area of 300 by 200 holds.
    EXPECT_EQ(std::ranges::count(pixels, 0xFF0000FF), 300 * 200);
}

TEST_F(EditorSession, APassTakesTheFilesOwnTime) {
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start); };
    constexpr double kSeconds = 2;
    for (const int32_t rate : {44100, 96000}) {
        const std::string clip = WriteTones("pass.wav", static_cast<int>(kSeconds * rate), rate);
        // The session starts before the pass, whose first turn of the loop comes when it has begun.
        const Clock::time_point session = Clock::now();
        Clock::time_point pass;
        User::Later([&] { pass = Clock::now(); });
        ASSERT_EQ(Play({clip, "--snapshot", folder.Path("editor.png")}), 0) << errors.str();
        // What the player counted, which its waits follow.
        EXPECT_THAT(errors.str(),
                    testing::HasSubstr("Played 2.0 s of 1 track through Probe at " + std::to_string(rate) + " Hz"));
        // Never ahead of time, and not far behind on a loaded machine.
        EXPECT_GE(since(session).count(), kSeconds) << rate;
        // Counted from the first turn of the loop, so that the time for loading the bundle is left
        // out: 1.5 * 2 + 0.5 allows 3.5 s for 2 s of sound.
        EXPECT_LE(since(pass).count(), 1.5 * kSeconds + 0.5) << rate;
    }
}

TEST_F(EditorSession, ClosingAnyWindowEndsTheSessionAndStillWritesAWholePass) {
    std::vector<std::string> titles;
    // Runs inside the session's loop, with the windows open; Play returns only after the close at
    // its end.
    User::Later([&] {
        for (CWindow* window : GetHostWindows())
            titles.push_back(window->GetTitle());
        GetHostWindows().front()->PerformClose();
    });

    // A minute of sound, whose window closes long before its end, so the session has to finish the
    // pass for the output without playing it out.
    const std::string first = WriteTones("long.wav", 60 * 8000, 8000, 3);
    const std::string result = folder.Path("result.wav");
    ASSERT_EQ(Play({first, WriteTones("short.wav", 10, 8000), "--output", result}), 0) << errors.str();
    EXPECT_THAT(titles, ElementsAre("long.wav - Probe", "short.wav - Probe"));
    EXPECT_TRUE(GetHostWindows().empty());
    // The output equals the first file in all three channels; nothing of the short file is mixed
    // in.
    EXPECT_EQ(ReadAudioClip(result).channels, ReadAudioClip(first).channels);
    EXPECT_THAT(errors.str(),
                testing::ContainsRegex("\nPlayed [0-9.]+ s of 2 tracks through Probe at 8000 Hz in blocks "
                                       "of 512.\n"));
}

TEST_F(EditorSession, FilesThatWouldTakeTooMuchMemoryAreRefusedFromTheirHeadersBeforeAnyIsRead) {
    // Each holds a few frames, but its header gives a length that memory would have to hold.
    const auto claiming = [&](const std::string& name, uint64_t frames, ESampleFormat format) {
        const std::string path = WriteTones(name, 100, 48000, 2, format);
        SetFlacLength(path, frames);
        return path;
    };
    // 2^27 frames of two channels are 268,435,456 samples, exactly the bound that the last message
    // names, so this file alone still plays. A second one, or an output of the same length, goes
    // past the 1.5 GB for all files together; one frame more in a single file goes past the bound
    // for one.
    const std::string half = claiming("half.flac", uint64_t{1} << 27, ESampleFormat::kInteger16);
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{half}, ""},
        {{half, half},
         "cannot play half.flac and half.flac in the editor: they would take 2.2 GB of memory, more than the 1.5 GB "
         "that the editor's files and their buffers may take; --no-editor renders from the files, as they are read\n"},
        {{half, "--output", folder.Path("out.flac")},
         "cannot play half.flac in the editor: it and the output to write "
         "would take 2.2 GB of memory"},
        {{claiming("over.flac", (uint64_t{1} << 27) + 1, ESampleFormat::kInteger24)},
         "over.flac in the editor: its header gives it more than 268435456 samples, more than a file in memory may "
         "hold; --no-editor renders it from the file, as it is read\n"},
    };
    for (const auto& [arguments, message] : cases) {
        std::vector<std::string> line = arguments;
        line.insert(line.end(), {"--snapshot", folder.Path("editor.png")});
        EXPECT_EQ(Play(line), message.empty() ? 0 : 1) << errors.str();
        EXPECT_THAT(Complaints(), testing::HasSubstr(message));
    }
}

TEST_F(EditorSession, AWindowClosedWhileAModalRunsClosesWhenTheModalEnds) {
    // Nobody at the display answers for these tests: here the real alert and panel wait for the test's own keys.
    const Platform::CAlert::Responder alerts = Platform::CAlert::SetResponder({});
    const Platform::FilePanel::Responder panels = Platform::FilePanel::SetResponder({});
    const struct {
        const char* name;
        std::function<void()> run;
    } modals[] = {
        {"alert",
         [] {
             Platform::CAlert({"Keep going?", "", Platform::EAlertStyle::Warning, {}}).RunModal();
         }},
        {"file panel", [] { Platform::FilePanel::RunModal(Platform::FilePanelContent()); }},
    };
    const std::string clip = WriteTones("long.wav", 60 * 8000, 8000);
    for (const auto& [name, run] : modals) {
        bool wasOpenDuringTheModal = false;
        bool closedOnItsOwn = false;
        // The steps are nested: the outer one queues the inner one and then enters the modal,
        // whose loop runs the inner one. The outer one is still on the stack at that time, which
        // keeps alive the editor variable that the inner one refers to.
        User::Later([&] {
            CWindow* editor = GetHostWindows().front();
            User::Later([&] {
                // The window manager's close request, through the X server, while the modal holds the display.
                User::Close(editor);
                wasOpenDuringTheModal = editor->IsVisible();
                User::Stroke("Escape");
            });
            run();
            // The close request came during the modal and is carried out after it, so the loop has
            // to turn on until the window goes.
            User::RunUntil([&] { return !editor->IsVisible(); });
            closedOnItsOwn = !editor->IsVisible();
            // Closes the window if the request was lost, so that Play returns and the expectations
            // below can report it.
            if (!closedOnItsOwn)
                editor->PerformClose();
        });
        EXPECT_EQ(Play({clip}), 0) << name << errors.str();
        EXPECT_TRUE(wasOpenDuringTheModal) << name;
        EXPECT_TRUE(closedOnItsOwn) << name;
        EXPECT_TRUE(GetHostWindows().empty()) << name;
    }
    // The responders are shared by the whole process, so the former ones go back for the tests
    // that follow.
    Platform::CAlert::SetResponder(alerts);
    Platform::FilePanel::SetResponder(panels);
}

TEST_F(EditorSession, TheStateOfASessionWithEditorsOutlivesAnOutputThatFailsAtTheEnd) {
    // The folder exists when the session starts and vanishes while it plays, so that the output
    // fails only when it comes to be written. The run must then answer 1 and still leave a state
    // that isn't empty.
    std::filesystem::create_directory(folder.Path("gone"));
    User::Later([&] {
        std::filesystem::remove_all(folder.Path("gone"));
        GetHostWindows().front()->PerformClose();
    });
    const std::string state = folder.Path("state.preset");
    EXPECT_EQ(Play({WriteTones("long.wav", 60 * 8000, 8000), "--output", folder.Path("gone/result.wav"), "--save-state",
                    state}),
              1);
    EXPECT_THAT(errors.str(), testing::HasSubstr("cannot write " + folder.Path("gone/result.wav")));
    EXPECT_FALSE(ReadFile(state).empty());
}

/// Waits until the display shows a window of that title; the test's own display by default.
void WaitForWindow(const std::string& title, const std::string& display = "") {
    // Without a display the command inherits the DISPLAY of this process. The title goes into a
    // regular expression anchored at both ends and inside single quotes of the shell, so it must
    // not hold a single quote; a dot in it matches any character.
    const std::string variable = display.empty() ? "" : "DISPLAY=" + display + " ";
    ASSERT_EQ(
        std::system((variable + "xdotool search --sync --onlyvisible --name '^" + title + "$' >/dev/null").c_str()), 0);
}

TEST_F(EditorSession, TheFirstSignalEndsTheSessionAsClosingDoesAndTheNextOneAtOnce) {
    const std::string clip = WriteTones("long.wav", 60 * 8000, 8000);
    const std::string result = folder.Path("result.wav");
    const std::string state = folder.Path("state.preset");
    const CHostProcess::SSetting setting = {folder.Path(), folder.Path(), folder.Path("log.txt")};
    const struct {
        std::vector<int> signals;
        std::string said;
    } cases[] = {
        {{SIGINT}, "orbalyn-host: interrupted: the session ends as closing its windows does"},
        {{SIGTERM}, "orbalyn-host: terminated: the session ends as closing its windows does"},
        {{SIGHUP}, "orbalyn-host: hung up: the session ends as closing its windows does"},
        // Two kinds, which two threads may take at once.
        {{SIGINT, SIGTERM}, ""},
    };
    for (const auto& [signals, said] : cases) {
        // An older file under the output's name tells the two endings apart: an orderly end
        // replaces it with the sound, an immediate one leaves it untouched. The state is removed
        // so that one from the round before can't pass for this round's.
        folder.Write("result.wav", "precious");
        std::filesystem::remove(state);
        CHostProcess host({clip, "--output", result, "--save-state", state}, setting);
        // The signals are to meet a session whose window is up, not a program that is still
        // starting.
        WaitForWindow("long.wav - Orbalyn Multi");
        for (const int signal : signals)
            host.Signal(signal);
        const int status = host.Wait();
        const std::string log = ReadFile(setting.log);
        if (signals.size() == 1) {
            EXPECT_EQ(status, 0) << log;
            EXPECT_THAT(log, testing::HasSubstr(said));
            EXPECT_EQ(ReadAudioClip(result).channels, ReadAudioClip(clip).channels);
            EXPECT_THAT(ReadFile(state), testing::HasSubstr("<Preset"));
        } else {
            // The process dies of the signal itself instead of exiting with a code. Either signal
            // may be the one that ends it, since the order in which they are taken is open.
            EXPECT_TRUE(WIFSIGNALED(status) && (WTERMSIG(status) == SIGINT || WTERMSIG(status) == SIGTERM)) << log;
            EXPECT_TRUE(ReadFile(result) == "precious");
            EXPECT_FALSE(std::filesystem::exists(state));
        }
    }
}

/// An X server of its own, for a test that ends it.
class CDisplayServer {
public:
    CDisplayServer() {
        // The server picks a free display and writes its number and a newline to this pipe when it
        // is ready, so reading the pipe both names the display and waits for it.
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        m_process = fork();
        if (m_process == 0) {
            const int nowhere = open("/dev/null", O_WRONLY);
            dup2(nowhere, STDOUT_FILENO);
            dup2(nowhere, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(pipeEnds[1]).c_str(), "-nolisten", "tcp", nullptr);
            _exit(EXIT_FAILURE);
        }
        // The parent's copy of the write end must be closed before the reading: with it open, a
        // server that failed to start would leave the read waiting instead of giving it the end of
        // the file.
        close(pipeEnds[1]);
        for (char character; read(pipeEnds[0], &character, 1) == 1 && character != '\n';)
            m_name += character;
        close(pipeEnds[0]);
        m_name.insert(0, ":");
    }
    ~CDisplayServer() { End(); }

    const std::string& GetName() const { return m_name; }

    void End() {
        // With a process ID of -1, kill would signal every process that it may reach, so the check
        // must stay. The exchange sets that value after the first call, which lets a test end the
        // server itself before the destructor calls this again.
        if (m_process > 0) {
            kill(m_process, SIGTERM);
            waitpid(std::exchange(m_process, -1), nullptr, 0);
        }
    }

private:
    pid_t m_process = -1;
    std::string m_name;
};

TEST_F(EditorSession, ALostDisplayOrADestroyedWindowEndsTheSessionWithWhatWasAskedSaved) {
    const std::string clip = WriteTones("long.wav", 60 * 8000, 8000);
    const std::string result = folder.Path("result.wav");
    const std::string state = folder.Path("state.preset");
    for (const bool losesDisplay : {true, false}) {
        std::filesystem::remove(result);
        std::filesystem::remove(state);
        CDisplayServer display;
        CHostProcess::SSetting setting = {folder.Path(), folder.Path(), folder.Path("log.txt")};
        setting.variables = {"DISPLAY=" + display.GetName()};
        CHostProcess host({clip, WriteTones("short.wav", 10, 8000), "--output", result, "--save-state", state},
                          setting);
        WaitForWindow("long.wav - Orbalyn Multi", display.GetName());
        WaitForWindow("short.wav - Orbalyn Multi", display.GetName());
        if (losesDisplay) {
            display.End();
        } else {
            // The windowclose command of xdotool destroys the window outright, where a window
            // manager would ask the program to close it.
            const std::string close =
                "DISPLAY=" + display.GetName() + " xdotool search --name '^long.wav - Orbalyn Multi$' windowclose";
            ASSERT_EQ(std::system(close.c_str()), 0);
        }
        const int status = host.Wait();
        const std::string log = ReadFile(setting.log);
        // Wait gives the raw status, which holds the exit code in its second byte: 1 << 8 is 256
        // for the lost display, and 0 stands for the destroyed window.
        EXPECT_EQ(status, (losesDisplay ? 1 : 0) << 8) << log;
        EXPECT_EQ(log.find("orbalyn-host: lost the display " + display.GetName() + "\n") != std::string::npos,
                  losesDisplay)
            << log;
        EXPECT_EQ(ReadAudioClip(result).channels, ReadAudioClip(clip).channels) << losesDisplay;
        EXPECT_THAT(ReadFile(state), testing::HasSubstr("<Preset")) << losesDisplay;
    }
}

/// Makes the skin the one that every editor loads.
void ChooseGlobalSkin(const std::string& skin) {
    // The path goes into an attribute in single quotes as it is, so it must not hold a single
    // quote, an ampersand or a '<'. The file stays after the call and applies to later sessions
    // with the same configuration folder.
    WriteFile(Platform::GetUserFolder(Platform::EUserFolder::kConfiguration) +
                  "/Preferences/Drovik/Orbalyn Multi/GlobalSettings.xml",
              "<GlobalSettings version='1' skinFile='" + skin +
                  "' outputRefreshRate='50' programChangeChannel='-1'><inputCCSettings ccCount='0'/>"
                  "<outputCCSettings ccCount='0'/></GlobalSettings>");
}

// Eight files of many channels and few samples: what the editors hold of them is their samples, as the bound counts
// them, with the buffers of their channels; reading them took 1.9 GB where they hold 6.5 MB.
TEST_F(EditorSession, FilesOfManyChannelsTakeWhatTheMemoryBoundCountsForThem) {
    constexpr long kMaxKilobytes = 600'000 * kSanitizedMemoryFactor;
    // 100 frames of 1024 channels in doubles of 8 bytes are 819,200 bytes, which eight tracks
    // bring to about 6.5 MB. One file named eight times serves as eight tracks.
    const std::string wide = WriteTones("wide.wav", 100, 48000, 1024, ESampleFormat::kDouble);
    std::vector<std::string> arguments(Bounds::kMaxTracks, wide);
    arguments.insert(arguments.end(), {"--snapshot", folder.Path("editor.png")});
    // A process of its own, so that the peak is the program's and not that of tests which ran
    // earlier in this one.
    CProgramRun run(BuildPath("orbalyn-host"), arguments, folder.Path(), folder.Path("log"));
    long peak = 0;
    const int status = run.WaitForExit(&peak);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadFile(folder.Path("log"));
    EXPECT_LT(peak, kMaxKilobytes);
}

// Loads the plug-in whose editor takes its look from a skin file, so that the tests can hand it
// skins of their own.
struct AnalyserSession : SSessionTest {
    AnalyserSession() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}
};

TEST_F(AnalyserSession, APictureTakenWithNobodyAtTheDisplayTakesEachMessagesDefaultAnswer) {
    const std::string clip = WriteTones("clip.wav", 4800);
    const std::string state = folder.Path("state.preset");
    // A first run without an editor writes a real preset, the template below for presets that name
    // a skin that can't be loaded.
    ASSERT_EQ(Play({clip, "--no-editor", "--save-state", state}), 0) << errors.str();
    const std::string saved = ReadFile(state);
    const std::string fifo = folder.Path("skin.fifo");
    // Nobody writes to this pipe, so plainly opening it for reading would block. The device below
    // has no end, and the large file is 1 GiB of holes: reading either whole would hold up the run
    // or fill the memory.
    mkfifo(fifo.c_str(), 0600);
    std::filesystem::create_directory(folder.Path("skins.xml"));
    std::filesystem::resize_file(folder.Write("large.xml", ""), uintmax_t{1} << 30);
    const std::string skins[] = {
        folder.Path("missing.xml"), fifo,
        folder.Path("skins.xml"),   "/dev/zero",
        folder.Path("large.xml"),   folder.Write("broken.xml", "<SKIN><unclosed"),
    };
    const std::string settings = Platform::GetUserFolder(Platform::EUserFolder::kConfiguration) +
                                 "/Preferences/Drovik/Orbalyn Multi/GlobalSettings.xml";
    for (const std::string& skin : skins) {
        // The skin of a preset, which gives way to the global skin; and the global skin, which gives way to the
        // factory's.
        std::string named = saved;
        const std::string follows = "<GUI version=\"1\" useDefault=\"1\"";
        // Replacing at npos would throw, so a preset without this text ends the test here.
        ASSERT_NE(named.find(follows), std::string::npos);
        named.replace(named.find(follows), follows.size(),
                      "<GUI version=\"1\" useDefault=\"0\" skinFile=\"" + skin + '"');
        const struct {
            std::vector<std::string> options;
            const char* panel;
            bool global;
        } sources[] = {
            {{"--state", folder.Write("skin.preset", named)}, "Choose skin for current preset", false},
            {{}, "Choose global skin", true},
        };
        // The preset's run comes first, while there is no settings file. The global run writes one
        // and the end of its round removes it; otherwise the next preset would fall back on a
        // global skin that can't be loaded either.
        for (const auto& [options, panel, global] : sources) {
            if (global) {
                WriteFile(settings, "<GlobalSettings version='1' skinFile='" + skin +
                                        "' outputRefreshRate='50' programChangeChannel='-1'><inputCCSettings "
                                        "ccCount='0'/><outputCCSettings ccCount='0'/></GlobalSettings>");
            }
            const std::string picture = folder.Path("editor.png");
            // A picture from the round before would otherwise pass for this one's.
            std::filesystem::remove(picture);
            std::vector<std::string> line = {clip, "--snapshot", picture};
            line.insert(line.end(), options.begin(), options.end());
            // The status is 3 and not 0 although the picture is written: the plug-in asked
            // questions that nobody was there to answer.
            EXPECT_EQ(Play(line), 3) << skin << panel;
            EXPECT_THAT(errors.str(), testing::HasSubstr("orbalyn-host: the plug-in says, with nobody to answer: "
                                                         "Error: Could not load skin. Please choose a valid skin "
                                                         "file or cancel. [OK]\n"))
                << skin;
            EXPECT_THAT(errors.str(), testing::HasSubstr(std::string("asks for a file, with nobody to choose one: ") +
                                                         panel + " [Cancel]\n"));
            EXPECT_EQ(errors.str().find("Loading global skin.") != std::string::npos, !global) << skin << panel;
            // The hexadecimal escape ends at the P, which is no such digit, so these are the first
            // four bytes of a PNG file.
            EXPECT_TRUE(ReadFile(picture).starts_with("\x89PNG")) << skin;
            std::filesystem::remove(settings);
        }
    }
}

// A skin from anywhere may open menus and windows from its timer; with nobody at the display none of them waits, and
// nothing starts a program.
TEST_F(AnalyserSession, MenusAndWindowsThatASkinOpensOnItsOwnNeverHoldUpAPicture) {
    const std::string skin = folder.Write("waiting.xml", R"(<SKIN name="Waiting" width="100" height="100">
        <POPUP_MENU id="menu"><MENU_ITEM name="Manual" action_id="OpenManual"/></POPUP_MENU>
        <TIMER id="timer" refresh_time_ms="10"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="menu.Popup"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="OpenMenu"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="OpenPresetsMenu"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="Show_dsp.input1_ControlSetup"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="DisplayAbout"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="OpenManual"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="OpenWebsite"/>
        <ACTION_TRIGGER event_id="timer.elapsed" action_id="LoadPreset"/></SKIN>)");
    ChooseGlobalSkin(skin);
    const std::string picture = folder.Path("editor.png");
    // 24000 frames are half a second, in which the timer of 10 ms can fire many times.
    EXPECT_EQ(Play({WriteTones("clip.wav", 24000), "--snapshot", picture}), 3) << errors.str();
    EXPECT_THAT(errors.str(), testing::HasSubstr("orbalyn-host: the plug-in opens a menu, with nobody to choose from "
                                                 "it: User Manual [nothing chosen]\n"));
    EXPECT_THAT(errors.str(), testing::HasSubstr(", About [nothing chosen]\n"));
    EXPECT_THAT(errors.str(), testing::HasSubstr("orbalyn-host: the plug-in opens a window that waits, with nobody to "
                                                 "answer it: About"));
    EXPECT_THAT(errors.str(), testing::HasSubstr("orbalyn-host: the plug-in asks for a file, with nobody to choose "
                                                 "one: Load Preset"));
    EXPECT_THAT(errors.str(), testing::Not(testing::HasSubstr("Could not open")));
    EXPECT_TRUE(ReadFile(picture).starts_with("\x89PNG"));
}

// A timer runs the skin's script again and again; the host program says where it stopped once, on standard error.
TEST_F(AnalyserSession, AScriptThatATimerRunsPastItsBoundIsSaidOnceOnStandardError) {
    const std::string script = folder.Write("spin.as", "void Spin() {\n    while (true) {}\n}\n");
    const std::string skin = folder.Write("spin.xml", R"(<SKIN name="Spin" width="100" height="100">
        <SCRIPT src="spin.as"/><TIMER id="timer" refresh_time_ms="10"/>
        <ACTION_TRIGGER event_id="timer.elapsed" script="Spin();"/></SKIN>)");
    ChooseGlobalSkin(skin);
    const std::string log = folder.Path("errors.txt");
    // Long enough for the bound to stop the script twice.
    const std::string command = "'" + BuildPath("orbalyn-host") + "' '" + WriteTones("clip.wav", 2 * 48000 + 24000) +
                                "' --snapshot '" + folder.Path("editor.png") + "' 2>'" + log + "'";
    // The shell sends standard error to the log, and std::system answers a wait status, whose exit
    // code is in the second byte.
    EXPECT_EQ(std::system(command.c_str()) >> 8, 0);
    // 2:5 is the line and column of the endless loop in the script above, behind its four spaces.
    const std::string said = "Skin '" + skin + "': Error: Script aborted: it ran for longer than 1000 ms in " + script +
                             "(2:5), within void Spin()\n";
    const std::string errors = ReadFile(log);
    EXPECT_THAT(errors, testing::HasSubstr(said));
    // The first and the last occurrence are the same one, so the message stands there once,
    // although 2.5 s of sound leave room for two stops of 1000 ms.
    EXPECT_EQ(errors.find(said), errors.rfind(said)) << errors;
}

/// Two channels of 32-bit integers whose lowest bits are all in use, which no float holds.
SAudioClip MakeWideIntegers(int frames) {
    SAudioClip clip = {"wide", 48000, std::vector<std::vector<float>>(2), ESampleFormat::kInteger32,
                       std::vector<std::vector<double>>(2)};
    // Samples go to the two channels in turn. The product wraps at 32 bits and is read as signed,
    // so dividing by 2^31 gives values from -1 to just below 1: sample 1 becomes -1640531535,
    // about -0.764. A float keeps 24 significant bits, so channels holds a rounded copy and exact
    // the full value.
    for (int sample = 0; sample < 2 * frames; ++sample) {
        const double value = static_cast<int32_t>(static_cast<uint32_t>(sample) * 2654435761u) / 2147483648.0;
        clip.exact[sample % 2].push_back(value);
        clip.channels[sample % 2].push_back(static_cast<float>(value));
    }
    return clip;
}

TEST_F(EditorSession, WhatPassesThroughComesOutBitForBitAndWhatPassesFullScaleIsClippedAndSaid) {
    const std::string wide = folder.Path("wide.wav");
    WriteAudioClip(MakeWideIntegers(3000), wide);
    const std::string result = folder.Path("result.caf");
    ASSERT_EQ(Play({wide, "--snapshot", folder.Path("editor.png"), "--output", result}), 0) << errors.str();
    EXPECT_EQ(ReadAudioClip(result).format, ESampleFormat::kInteger32);
    // Compared in exact, since the rounded float channels would not show a loss in the lowest
    // bits.
    EXPECT_EQ(ReadAudioClip(result).exact, ReadAudioClip(wide).exact);

    // The probe doubles what it gets.
    SAudioClip loud = {"loud", 48000, {{0.75f, -0.75f, 0.25f}, {-0.5f, 0.5f, 0.5f}}, ESampleFormat::kInteger16};
    const std::string sixteen = folder.Path("loud.wav");
    WriteAudioClip(loud, sixteen);
    ASSERT_EQ(Play({sixteen, "--no-editor", "--set", "Gain=2", "--output", result}), 0) << errors.str();
    // Doubled, the channels are 1.5, -1.5, 0.5 and -1, 1, 1. The highest 16-bit value is
    // 32767/32768, so 1.5 and both ones come down to it and -1.5 goes up to -1, which makes four.
    // The -1 fits as it is and isn't counted.
    EXPECT_EQ(Complaints(),
              "orbalyn-host: " + result + ": 4 samples lay beyond full scale, or were no number, and were clipped\n");
    EXPECT_THAT(ReadAudioClip(result).channels, ElementsAre(ElementsAre(32767 / 32768.0f, -1.0f, 0.5f),
                                                            ElementsAre(-1.0f, 32767 / 32768.0f, 32767 / 32768.0f)));
}

/// The probe reports its gain after each output period, the transport's position joins the list, and the gain changes
/// again, which makes the next report speak up.
void RecordReports(CHost& host, CTrack& track, std::vector<int64_t>& positions, std::function<void()> onReport = {}) {
    // The listener keeps references, so the host, the track and the positions must outlive the
    // rendering; onReport is copied into it.
    track.GetInstance().SetRequestListener([&host, &track, &positions, onReport](const SHostRequest& request) {
        if (request.control != track.GetInstance().GetControlCount())
            return;
        positions.push_back(host.GetTransport().sample);
        // The position is already in the list, so the first report sets the highest value, the
        // second the lowest, and so on in turn.
        track.GetInstance().SetControlValue(2, positions.size() % 2 ? kMaxHostValue : kMinHostValue);
        if (onReport)
            onReport();
    });
}

TEST_F(EditorSession, ALoopGoesRoundUntilItIsStoppedAndRecordsItsFirstPass) {
    CHost host({.sampleRate = 48000, .bufferFrames = 1024});
    CPlugIn plugIn(host, bundlePath);
    std::list<CTrack> tracks;
    CTrack& track = tracks.emplace_back(plugIn, ReadAudioClip(WriteTones("loop.wav", 2 * 1024)));
    track.Record();

    std::stop_source stop;
    std::vector<int64_t> positions;
    // With two blocks to a round, the fifth report comes in the first block of the third round,
    // and the loop must stop before its second block.
    RecordReports(host, track, positions, [&] {
        if (positions.size() == 5)
            stop.request_stop();
    });
    CPlayer(host, tracks).PlayInRealTime(true, stop.get_token());

    EXPECT_THAT(positions, ElementsAre(0, 1024, 0, 1024, 0));
    // Frame 5 lies in the first block, rendered before the first report raised the gain, and frame
    // 1030 in the second, which is doubled. The later rounds have not written over this first
    // pass.
    EXPECT_EQ(track.GetRecording().channels[0][5], track.GetClip().channels[0][5]);
    EXPECT_EQ(track.GetRecording().channels[0][1030], 2 * track.GetClip().channels[0][1030]);
}

// A pass played once, as for a picture, ends within its last device period, whose rest the plug-in hears as silence,
// as on a device: a file shorter than a period of its output is still published. The silence is not counted as played.
TEST_F(EditorSession, APassPlayedOnceEndsWithTheSilenceOfItsLastDevicePeriod) {
    CHost host({.sampleRate = 48000, .bufferFrames = 64});
    CPlugIn plugIn(host, bundlePath);
    std::list<CTrack> tracks;
    CTrack& track = tracks.emplace_back(plugIn, ReadAudioClip(WriteTones("short.wav", 240)));
    track.Record();
    std::vector<int64_t> positions;
    RecordReports(host, track, positions);
    CPlayer player(host, tracks);
    // The file fills blocks of 64, 64, 64 and 48 frames. Twelve silent blocks of 64 then lead to
    // 240 + 768 = 1008, the first block end past 960, where the single report is made.
    player.PlayInRealTime(false, {});
    // An output period of 960 frames is due in the block that ends at 1008, in a device period of 1920.
    EXPECT_EQ(positions.size(), 1u);
    // Without the silence, 240 frames are 5 ms.
    EXPECT_EQ(player.GetRenderedTime().count(), 240 / 48000.0);
}

/// A sound device asks for a period of about 20 ms at a time: short blocks are rendered a period together, and the
/// thread sleeps once a period. The blocks, their positions and what they make are those of a render without waiting.
TEST_F(EditorSession, RealTimeSleepsOncePerDevicePeriodAndKeepsEveryBlock) {
    constexpr int kBlockFrames = 64;
    constexpr int kBlocks = 180;
    // 180 blocks of 64 frames are 11,520 frames, or 12 whole periods of 960 with 15 blocks in
    // each.
    constexpr int kPeriods = kBlocks * kBlockFrames / 960;
    const std::string tones = WriteTones("short.wav", kBlocks * kBlockFrames);
    const auto play = [&](bool inRealTime, long* sleeps) {
        CHost host({.sampleRate = 48000, .bufferFrames = kBlockFrames});
        CPlugIn plugIn(host, bundlePath);
        std::list<CTrack> tracks;
        CTrack& track = tracks.emplace_back(plugIn, ReadAudioClip(tones));
        track.Record();
        std::vector<int64_t> positions;
        RecordReports(host, track, positions);
        // Taken after the bundle is loaded and for this thread alone, so that the difference
        // counts the waits of the playing and not those of the loading.
        rusage before{};
        getrusage(RUSAGE_THREAD, &before);
        CPlayer player(host, tracks);
        if (inRealTime)
            player.PlayInRealTime(false, {});
        else
            player.FinishFirstPass();
        rusage after{};
        getrusage(RUSAGE_THREAD, &after);
        // Voluntary context switches count the times that the thread gave up the processor, as it
        // does when it sleeps.
        if (sleeps)
            *sleeps = after.ru_nvcsw - before.ru_nvcsw;
        // The length of the recording goes in as the last entry, so that comparing the lists
        // covers it too.
        positions.push_back(static_cast<int64_t>(track.GetRecording().channels[0].size()));
        return std::pair(positions, track.GetRecording().channels);
    };

    long sleeps = 0;
    const auto played = play(true, &sleeps);
    const auto rendered = play(false, nullptr);
    EXPECT_EQ(played.first, rendered.first);
    EXPECT_EQ(played.first.back(), kBlocks * kBlockFrames);
    EXPECT_EQ(played.second, rendered.second);
    // A sleep a period, with room for waits on locks that the other threads hold, far below a sleep a block.
    EXPECT_LE(sleeps, kBlocks / 3) << "a period is " << kBlocks / kPeriods << " blocks";
}

} // namespace
} // namespace Quarx::Testing
