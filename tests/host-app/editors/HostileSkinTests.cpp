#include "tests/host-app/SessionRun.h"
#include "tests/host-app/editors/ProgramRun.h"
#include "tests/support/gui/User.h"
#include "tests/support/system/SystemDesktopEntries.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace Quarx::Testing {
namespace {

/// The side of each of the skin's buttons, which stand in a row from the editor's top-left corner.
constexpr int kButtonSide = 80;

struct HostileSkin : SSessionTest {
    HostileSkin() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}

    /// Makes the skin the global one of the home, which the editor loads. Its text is XML 1.1, where control
    /// characters may be written as references.
    std::string UseSkin(const std::string& home, const std::string& elements) const {
        const std::string skin = folder.Write("home/Documents/Drovik/Orbalyn Multi/Skins/Hostile/skin.xml",
                                              "<?xml version='1.1'?><SKIN name='Hostile'><ROW margin='0' spacing='0'>" +
                                                  elements + "</ROW></SKIN>");
        WriteFile(home + "/.config/Preferences/Drovik/Orbalyn Multi/GlobalSettings.xml",
                  "<GlobalSettings version='1' skinFile='" + skin +
                      "' outputRefreshRate='50' programChangeChannel='-1'><inputCCSettings ccCount='0'/>"
                      "<outputCCSettings ccCount='0'/></GlobalSettings>");
        return skin;
    }
};

std::string Button(const std::string& action) {
    return "<INVISIBLE_ACTION_BUTTON action_id='" + action + "' width='" + std::to_string(kButtonSide) + "' height='" +
           std::to_string(kButtonSide) + "'/>";
}

// A skin's buttons, clicked for real, hand the desktop what a runner, a compatibility layer, an installer or a scheme's
// handler would run: none starts, the host says why on one line of its own each, and a document still opens.
TEST_F(HostileSkin, NoClickOpensWhatWouldRunAndTheRefusalIsOneLineOfStandardError) {
    const std::string home = folder.Path("home");
    const std::string skinFolder = home + "/Documents/Drovik/Orbalyn Multi/Skins/Hostile/";
    std::filesystem::create_directories(skinFolder);
    const std::string ran = folder.Path("ran");
    const std::string viewed = folder.Path("viewed");
    const std::string mailed = folder.Path("mailed");
    const CSystemDesktopEntries applications;
    // Each leaves a link to what it was handed, and nothing else.
    applications.Add("quarx-test-runner",
                     "Exec=/usr/bin/ln -s %f " + ran + "\nMimeType=application/x-java-archive;application/x-msi;\n");
    applications.Add("quarx-test-handler",
                     "Exec=/usr/bin/ln -s %u " + ran + "\nMimeType=x-scheme-handler/vnd.example.run;\n");
    applications.Add("quarx-test-mail", "Exec=/usr/bin/ln -s %u " + mailed + "\nMimeType=x-scheme-handler/mailto;\n");
    applications.Add("quarx-test-reader", "Exec=/usr/bin/ln -s %f " + viewed + "\nMimeType=application/pdf;\n");
    WriteFile(skinFolder + "tool.jar", std::string("PK\x03\x04\x14\x00\x08\x08\x08\x00", 10) + "META-INF/MANIFEST.MF");
    WriteFile(skinFolder + "setup.msi", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    WriteFile(skinFolder + "Manual.pdf", "%PDF-1.4\n");
    std::filesystem::create_symlink("tool.jar", skinFolder + "Guide.pdf");
    const std::string address = "vnd.example.run:tool&#10;orbalyn-host: forged&#27;]0;title&#7;";
    const std::string program = "' is a program, a script or a desktop entry: a skin opens only documents and "
                                "addresses";
    const std::string mail = "mailto:me@example.org?subject=Keys&attach=" + home + "/.ssh/id_rsa";
    const struct {
        std::string action;
        std::string said; ///< after the skin's file; empty: nothing is said
    } cases[] = {
        {"<ACTION id='jar' type='OpenUrl' url='" + skinFolder + "tool.jar'/>",
         "OpenUrl: '" + skinFolder + "tool.jar" + program},
        {"<ACTION id='msi' type='OpenUrl' application='quarx-test-runner' url='setup.msi' root_path='" + skinFolder +
             "'/>",
         "OpenUrl: '" + skinFolder + "setup.msi" + program},
        {"<STRING id='address' default='" + address + "'/><ACTION id='scheme' type='OpenUrl' url_string_id='address'/>",
         "OpenUrl: 'vnd.example.run:tool\\x0Aorbalyn-host: forged\\x1B]0;title\\x07' is an address of a kind that "
         "could run what it holds: a skin opens only web addresses (http, https) and mail addresses (mailto)"},
        {"<ACTION id='guide' type='OpenUrl' url='Guide.pdf' root_path='" + skinFolder + "'/>",
         "OpenUrl: '" + skinFolder + "Guide.pdf" + program},
        {"<FUNCTION_INVOKE_ACTION id='invoke' function='OpenUrl' arg_url=\"'vnd.example.run:tool'\"/>", ""},
        // Opens, without the field that would attach the user's file to the mail.
        {"<ACTION id='mail' type='OpenUrl' application='quarx-test-mail' "
         "url='mailto:me@example.org?subject=Keys&amp;attach=" +
             home + "/.ssh/id_rsa'/>",
         "OpenUrl: '" + mail + "' asks the mail program to attach a file: it opens without it"},
        // Opens, last: the clicks before it have been taken once it has.
        {"<ACTION id='manual' type='OpenUrl' url='" + skinFolder + "Manual.pdf'/>", ""},
    };
    std::string elements;
    for (const char* id : {"jar", "msi", "scheme", "guide", "invoke", "mail", "manual"})
        elements += Button(id);
    for (const auto& [action, said] : cases)
        elements += action;
    const std::string skin = UseSkin(home, elements);

    const std::string log = folder.Path("host.log");
    CProgramRun run(BuildPath("orbalyn-host"), {WriteTones("long.wav", 60 * 8000, 8000)}, home, log);
    ASSERT_GT(run.GetId(), 0);
    const Robot::ForeignWindow editor = run.WaitForWindows([](const Windows& shown) { return !shown.empty(); })[0];
    const auto click = [&editor](int button) {
        User::Click({editor.frame.x + button * kButtonSide + kButtonSide / 2, editor.frame.y + kButtonSide / 2});
    };
    const int last = static_cast<int>(std::size(cases)) - 1;
    // The document opens once the editor takes input, and again after the other clicks, which it then has taken.
    run.RepeatUntil([&] { click(last); }, [&](const Windows&) { return std::filesystem::exists(viewed); });
    std::filesystem::remove(viewed);
    for (int button = 0; button <= last; ++button)
        click(button);
    User::RunUntil([&] { return std::filesystem::exists(viewed); });
    Robot::RequestClose(editor.id);
    run.WaitForExit();

    const std::string output = ReadFile(log);
    std::vector<std::string> lines;
    std::istringstream text(output);
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    for (const auto& [action, said] : cases) {
        if (!said.empty()) {
            EXPECT_THAT(lines, testing::Contains("Skin '" + skin + "': " + said)) << output;
        }
    }
    EXPECT_THAT(lines, testing::Not(testing::Contains(testing::StartsWith("orbalyn-host: forged")))) << output;
    EXPECT_FALSE(std::filesystem::is_symlink(ran)) << output;
    EXPECT_EQ(std::filesystem::read_symlink(mailed), "mailto:me@example.org?subject=Keys") << output;
}

} // namespace
} // namespace Quarx::Testing
