#include "host-app/session/EditorWindow.h"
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
        examples.push_back(page.substr(start, page.find("```", start) - start));
    }
    return examples;
}

TEST(SkinGuide, EveryExampleLoadsInTheBuiltPlugInWithoutAMessage) {
    const int widths[] = {400, 650, 420};
    const std::vector<std::string> examples = GetXmlExamples(ReadFile(SourcePath("docs/skins.md")));
    ASSERT_EQ(examples.size(), std::size(widths));

    const CTemporaryFolder root;
    const std::string& home = root.Path();
    const Platform::CUserRootOverride userFolders(home);
    WriteFile(home + "/.config/Preferences/Drovik/Orbalyn Multi/GlobalSettings.xml",
              "<GlobalSettings version='1' skinFile='" + home +
                  "/example.xml' outputRefreshRate='50' programChangeChannel='-1'>"
                  "<inputCCSettings ccCount='0'/><outputCCSettings ccCount='0'/></GlobalSettings>");
    CScriptedAlerts alerts;
    CHost host{{.hasGUI = Platform::CApplication::Load()}};
    CPlugIn plugIn{host, BuildPath("plug-ins/OrbalynMulti.dpm")};
    for (size_t index = 0; index < examples.size(); ++index) {
        WriteFile(home + "/example.xml", examples[index]);
        CInstance instance{plugIn};
        CEditorWindow window{instance, "Editor", 0};
        User::Settle();
        EXPECT_EQ(instance.GetViewRect().right, widths[index]);
    }
    for (const Platform::AlertContent& alert : alerts.GetShown())
        ADD_FAILURE() << alert.message << '\n' << alert.information;
}

} // namespace
} // namespace Quarx::Testing
