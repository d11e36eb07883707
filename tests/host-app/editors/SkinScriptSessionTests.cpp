#include "platform/system/UserFolders.h"
#include "tests/host-app/SessionRun.h"

#include <gmock/gmock.h>

namespace Quarx::Testing {
namespace {

struct SkinScriptSession : SSessionTest {
    SkinScriptSession() : SSessionTest("plug-ins/OrbalynMulti.dpm") {}

    /// Makes the skin the global one, which the editor loads.
    void UseSkin(const std::string& skin) const {
        WriteFile(Platform::GetUserFolder(Platform::EUserFolder::kConfiguration) +
                      "/Preferences/Drovik/Orbalyn Multi/GlobalSettings.xml",
                  "<GlobalSettings version='1' skinFile='" + skin +
                      "' outputRefreshRate='50' programChangeChannel='-1'><inputCCSettings ccCount='0'/>"
                      "<outputCCSettings ccCount='0'/></GlobalSettings>");
    }
};

// What a skin's timer runs once: a dictionary made from a list whose first value is null, which ended the host as the
// run ended; a million copies of a value that holds a handle, which the script library ends the process for; a chain
// that the library freed one link a pass as the editor closed; and a text that the library took seconds to compile.
TEST_F(SkinScriptSession, HostileScriptsEndTheirOwnRunsAndNeitherTheEditorNorItsClosing) {
    folder.Write("skin/hostile.as", R"(
class Foo { int x; }
Foo foo;
any@ chain;
int runs = 0;
void Run() {
    if (runs++ > 0)
        return;
    dictionary listed = {{"e", null}, {"i", 3}, {"j", 4}};
    any@ link = any();
    for (int i = 0; i < 99000; i++) { any next(@link); @link = next; }
    @chain = link;
    string text;
    for (int i = 0; i < 9990; i++) text += "int a" + i + " = " + i + ";\n";
    compile(text);
    dictionaryValue held;
    @held = foo;
    array<dictionaryValue> copies(1000001, held);
})");
    const std::string skin = folder.Write("skin/skin.xml", R"(<SKIN name="Hostile" width="100" height="100">
        <SCRIPT src="hostile.as"/>
        <TIMER id="timer" refresh_time_ms="10"/>
        <ACTION_TRIGGER event_id="timer.elapsed" script="Run();"/></SKIN>)");
    UseSkin(skin);
    const std::string picture = folder.Path("editor.png");
    EXPECT_EQ(Play({WriteTones("clip.wav", 24000), "--snapshot", picture}), 0) << errors.str();
    EXPECT_TRUE(ReadFile(picture).starts_with("\x89PNG"));
}

} // namespace
} // namespace Quarx::Testing
