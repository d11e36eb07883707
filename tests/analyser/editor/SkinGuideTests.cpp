/*
 * Opens skins in the built plug-in and checks the editor's width and the alerts shown, with the
 * XML examples of the skin guide as the main input. The fixture points the plug-in's settings at
 * one skin file in a temporary home folder, and each opening overwrites that file before it
 * creates a new instance.
 */
#include "host-app/Instance.h"
#include "host-app/editor/EditorWindow.h"
#include "platform/system/UserFolders.h"
#include "platform/ui/Application.h"
#include "tests/support/gui/ScriptedAlerts.h"
#include "tests/support/gui/User.h"
#include "tests/support/main/TestFiles.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

using namespace HostApp;

std::vector<std::string> GetXmlExamples(const std::string& page) {
    constexpr std::string_view kOpening = "```xml\n";
    std::vector<std::string> examples;
    for (size_t start = page.find(kOpening); start != std::string::npos; start = page.find(kOpening, start)) {
        start += kOpening.size();
        // Without a closing fence, find gives npos and substr stops at the end of the page, so the
        // example takes all the rest.
        examples.push_back(page.substr(start, page.find("```", start) - start));
    }
    return examples;
}

/// The built plug-in, with the user's skin in a home folder of its own.
struct SkinGuide : testing::Test {
    // The members are built before this body runs, so the plug-in is already loaded here, but no
    // instance exists yet.
    SkinGuide() {
        WriteFile(home + "/.config/Preferences/Drovik/Orbalyn Multi/GlobalSettings.xml",
                  "<GlobalSettings version='1' skinFile='" + home +
                      "/example.xml' outputRefreshRate='50' programChangeChannel='-1'>"
                      "<inputCCSettings ccCount='0'/><outputCCSettings ccCount='0'/></GlobalSettings>");
    }

    /// Opens the editor on the skin, and answers its width.
    int Open(const std::string& skin) {
        WriteFile(home + "/example.xml", skin);
        CInstance instance{plugIn};
        CEditorWindow window{instance, "Editor", 0};
        User::Settle();
        return instance.GetViewRect().right;
    }

    // The order matters: `home` refers into `root`, and the override is in place before the host
    // and the plug-in are built.
    const CTemporaryFolder root;
    const std::string& home = root.Path();
    const Platform::CUserRootOverride userFolders{home};
    CScriptedAlerts alerts;
    CHost host{{.hasGUI = Platform::CApplication::Load()}};
    CPlugIn plugIn{host, BuildPath("plug-ins/OrbalynMulti.dpm")};
};

TEST_F(SkinGuide, EveryExampleLoadsInTheBuiltPlugInWithoutAMessage) {
    // In the order of the examples on the page; a new example needs its width here.
    const int widths[] = {400, 650, 420};
    const std::vector<std::string> examples = GetXmlExamples(ReadFile(SourcePath("docs/skins.md")));
    ASSERT_EQ(examples.size(), std::size(widths));
    for (size_t index = 0; index < examples.size(); ++index)
        EXPECT_EQ(Open(examples[index]), widths[index]);
    for (const Platform::AlertContent& alert : alerts.GetShown())
        ADD_FAILURE() << alert.message << '\n' << alert.information;
}

TEST_F(SkinGuide, AnUnknownElementIsListedWhenTheSkinAsksForInformation) {
    // The graph after the unknown element gives the width of 400, which shows that loading went on
    // past it.
    const std::string skin = "<SKIN name='Typos' show_info='true'><BOGUS/>"
                             "<CURVE_GRAPH curve_id='dsp.output_curve0' width='400' height='150'/></SKIN>";
    EXPECT_EQ(Open(skin), 400);
    ASSERT_EQ(alerts.GetShown().size(), 1u);
    EXPECT_EQ(alerts.GetShown()[0].message, "Skin Parsing Info");
    EXPECT_THAT(alerts.GetShown()[0].information, testing::HasSubstr("Skipping 'BOGUS': unknown tag"));
}

} // namespace
} // namespace Quarx::Testing
